import QtQuick
import Keyfold.Screens

TextInputDialog {
    objectName: "addressDialog"
    anchors.fill: parent
    transition: pop
    input: address.tint
    confirmButton: confirm
    hint: note.hintTransition
    error: note.errorTransition

    PopTransition {
        id: pop

        progress: 0
        toggleActive: true
    }
    FormCard {
        anchors.horizontalCenter: parent.horizontalCenter

        FormHeading {
            icon: "shield"
            title: Texts.welcomeTitle
            detail: Texts.welcomeDetail
        }
        Column {
            width: parent.width
            topPadding: Spacing.tiny
            spacing: 12

            TextBox {
                id: address

                width: parent.width
                fieldName: "addressInput"
                icon: "mail"
                placeholder: Texts.addressPlaceholder
            }
            FieldNote {
                id: note

                hint: Texts.addressHint
                hintName: "addressHint"
                error: Texts.addressError
                errorName: "addressError"
            }
        }
        PrimaryButton {
            id: confirm

            objectName: "addressConfirm"
            width: parent.width
            text: Texts.addressConfirm
        }
    }
}
