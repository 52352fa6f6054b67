import QtQuick
import Keyfold.Screens

EmailCodePanel {
    objectName: "codePanel"
    anchors.fill: parent
    transition: pop
    addressLabel: chip.label
    input: code.tint
    countdown: timer
    firstAttention: instruction
    secondAttention: advice
    wrongCodeNote: wrong
    verification: mailedCode

    PopTransition {
        id: pop

        progress: 0
        toggleActive: true
    }
    EmailVerification {
        id: mailedCode
    }
    FormCard {
        anchors.horizontalCenter: parent.horizontalCenter

        FormHeading {
            icon: "mail"
            title: Texts.codeTitle
        }
        AddressChip {
            id: chip

            labelName: "codeAddress"
        }
        Item {
            width: parent.width
            height: 32

            Node {
                anchors.fill: parent
                active: !wrong.active

                CaptionLabel {
                    id: instruction

                    objectName: "codeInstruction"
                    anchors.fill: parent
                    text: Texts.codeInstruction
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                CaptionLabel {
                    id: advice

                    objectName: "codeAdvice"
                    anchors.fill: parent
                    text: Texts.codeAdvice
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            CaptionLabel {
                id: wrong

                objectName: "codeWrong"
                anchors.fill: parent
                active: false
                text: Texts.codeWrong
                color: Colors.danger
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        SecretBox {
            id: code

            fieldName: "codeInput"
            placeholder: Texts.codePlaceholder
        }
        CodeCountdownScene {
            id: timer

            verification: mailedCode
        }
    }
}
