import QtQuick
import Keyfold.Screens

SetPasswordDialog {
    objectName: "setPasswordDialog"
    anchors.fill: parent
    modal: true
    transition: fade
    passwordInput: password.tint
    confirmationInput: confirmation.tint
    passwordHint: passwordNote.hintTransition
    passwordError: passwordNote.errorTransition
    confirmationHint: confirmationNote.hintTransition
    confirmationError: confirmationNote.errorTransition
    strength: strengthFade
    strengthBar: bar.fill
    confirmButton: confirm

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
    }
    FormDialog {
        FormHeading {
            icon: "key"
            title: Texts.appPasswordTitle
        }
        Column {
            width: parent.width
            spacing: 12

            SecretBox {
                id: password

                fieldName: "newPasswordInput"
                placeholder: Texts.lockAppPassword
            }
            ProgressBar {
                id: bar

                objectName: "newPasswordStrength"
                x: Spacing.tiny
                width: parent.width - 2 * x

                FadeTransition {
                    id: strengthFade

                    progress: 0
                }
            }
            FieldNote {
                id: passwordNote

                hint: Texts.newPasswordHint
                error: Texts.newPasswordError
                errorName: "newPasswordError"
            }
        }
        Column {
            width: parent.width
            spacing: 12

            SecretBox {
                id: confirmation

                fieldName: "confirmationInput"
                placeholder: Texts.confirmationPlaceholder
            }
            FieldNote {
                id: confirmationNote

                hint: Texts.confirmationHint
                error: Texts.confirmationError
                errorName: "confirmationError"
            }
        }
        PrimaryButton {
            id: confirm

            objectName: "newPasswordConfirm"
            width: parent.width
            text: Texts.newPasswordConfirm
        }
    }
}
