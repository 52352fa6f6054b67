import QtQuick
import Keyfold.Screens

PasswordUnlockDialog {
    objectName: "passwordDialog"
    anchors.fill: parent
    transition: pop
    accountLabel: chip.label
    input: password.tint
    useCodeButton: useCode

    PopTransition {
        id: pop

        progress: 0
        toggleActive: true
    }
    FormCard {
        anchors.horizontalCenter: parent.horizontalCenter

        FormHeading {
            icon: "lock"
            title: Texts.welcomeBackTitle
        }
        AddressChip {
            id: chip

            labelName: "passwordAccount"
        }
        CaptionLabel {
            width: parent.width
            height: 32
            text: Texts.unlockPasswordHelp
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        SecretBox {
            id: password

            fieldName: "passwordInput"
            placeholder: Texts.lockAppPassword
        }
        TextButton {
            id: useCode

            objectName: "useCodeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.unlockUseCode
        }
    }
}
