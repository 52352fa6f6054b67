import QtQuick
import Keyfold.Screens

UnlockPanel {
    id: root

    required property MessageDialog messageDialog

    objectName: "unlockPanel"
    implicitHeight: codeForm.active ? codeLines.height : passwordLines.height
    transition: fade
    codeGroup: codeFade
    passwordGroup: passwordFade
    externalGroup: externalFade
    passwordToCodeButton: passwordToCode
    externalToCodeButton: externalToCode
    externalButton: external
    countdown: timer
    countdownRow: recipient
    codeInput: code.tint
    wrongCodeNote: wrong
    passwordInput: password.tint
    verification: mailedCode
    externalWait: wait

    FadeTransition {
        id: fade

        progress: 0
    }
    EmailVerification {
        id: mailedCode
    }
    ExternalStatusWait {
        id: wait

        messageDialog: root.messageDialog
    }
    Node {
        id: codeForm

        anchors.fill: parent

        FadeTransition {
            id: codeFade

            progress: 0
            toggleActive: true
        }
        Column {
            id: codeLines

            width: root.width
            spacing: Spacing.medium

            AddressChip {
                id: recipient

                objectName: "unlockRecipient"
                text: root.address
            }
            Item {
                width: root.width
                height: Math.max(instruction.height, wrong.height)

                CaptionLabel {
                    id: instruction

                    width: root.width
                    active: !wrong.active
                    text: Texts.codeInstruction
                    horizontalAlignment: Text.AlignHCenter
                }
                CaptionLabel {
                    id: wrong

                    objectName: "unlockCodeWrong"
                    width: root.width
                    active: false
                    text: Texts.codeWrong
                    color: Colors.danger
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            SecretBox {
                id: code

                fieldName: "unlockCodeInput"
                placeholder: Texts.codePlaceholder
            }
            CodeCountdownScene {
                id: timer

                verification: mailedCode
            }
        }
    }
    Node {
        anchors.fill: parent

        FadeTransition {
            id: passwordFade

            progress: 0
            toggleActive: true
        }
        Column {
            id: passwordLines

            width: root.width
            spacing: Spacing.medium

            SecretBox {
                id: password

                fieldName: "unlockPasswordInput"
                placeholder: Texts.lockAppPassword
            }
            TextButton {
                id: passwordToCode

                objectName: "unlockUseCode"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.unlockUseCode
            }
        }
    }
    Node {
        anchors.fill: parent

        FadeTransition {
            id: externalFade

            progress: 0
            toggleActive: true
        }
        PrimaryButton {
            id: external

            objectName: "unlockExternal"
            width: root.width
            text: Texts.lockExternal
        }
        TextButton {
            id: externalToCode

            anchors.top: external.bottom
            anchors.topMargin: Spacing.medium
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.unlockUseCode
        }
    }
}
