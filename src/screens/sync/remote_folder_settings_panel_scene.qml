import QtQuick
import Keyfold.Screens

RemoteFolderSettingsPanel {
    objectName: "folderPanel"
    anchors.fill: parent
    modal: true
    transition: slide
    urlInput: url.field
    userInput: user.field
    passwordInput: password.field
    testButton: test
    revealButton: reveal
    backButton: back
    testingNote: note

    SlideTransition {
        id: slide

        progress: 0
        toggleActive: true
    }
    ScrollPage {
        title: Texts.targetFolder
        spacing: Spacing.large

        CaptionLabel {
            x: Spacing.tiny
            width: parent.width - 2 * x
            text: Texts.folderIntro
        }
        TextBox {
            id: url

            fieldName: "folderUrl"
            label: Texts.folderAddress
            placeholder: "https://example.org/dav"
            icon: "globe"
        }
        TextBox {
            id: user

            fieldName: "folderUser"
            label: Texts.folderUser
            icon: "user"
        }
        TextBox {
            id: password

            fieldName: "folderPassword"
            label: Texts.folderPassword
            icon: "key"
            masked: true
            trailingRoom: reveal.width + reveal.anchors.rightMargin

            RevealButton {
                id: reveal

                objectName: "folderPasswordReveal"
                box: password
            }
        }
        Item {
            width: parent.width
            height: test.y + test.height

            PrimaryButton {
                id: test

                objectName: "folderTest"
                y: Spacing.small
                width: parent.width
                text: Texts.folderTest
            }
        }
        CaptionLabel {
            id: note

            objectName: "folderTesting"
            width: parent.width
            active: false
            horizontalAlignment: Text.AlignHCenter
            text: Texts.folderTesting
        }
    }
    BackButton {
        id: back

        objectName: "folderBack"
        active: false
    }
}
