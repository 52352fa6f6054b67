import QtQuick
import Keyfold.Screens

LockModeDialog {
    objectName: "lockModeDialog"
    anchors.fill: parent
    modal: true
    transition: fade
    passwordButton: password
    emailButton: email

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
    }
    FormDialog {
        FormHeading {
            icon: "shield"
            title: Texts.lockModeQuestion
            detail: Texts.lockModeDetail
        }
        SecondaryButton {
            id: password

            objectName: "lockModePassword"
            width: parent.width
            icon: "key"
            text: Texts.lockAppPassword
        }
        SecondaryButton {
            id: email

            objectName: "lockModeEmail"
            width: parent.width
            icon: "mail"
            text: Texts.lockEmailCode
        }
    }
}
