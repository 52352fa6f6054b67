import QtQuick
import Keyfold.Screens

// The password is not masked: it is typed only once, so the user must see it.
PasswordStrengthMeter {
    objectName: "appPasswordPanel"
    anchors.fill: parent
    modal: true
    transition: slide
    strength: strengthFade
    input: password.tint
    strengthBar: bar.fill
    strengthLabel: band
    backButton: back
    doneButton: done
    normalForm: footnote

    SlideTransition {
        id: slide

        progress: 0
        toggleActive: true
    }
    Page {
        title: Texts.lockAppPassword

        Column {
            width: parent.width
            topPadding: Spacing.large
            spacing: Spacing.large

            FormHeading {
                icon: "key"
                title: Texts.appPasswordTitle
                detail: Texts.appPasswordDetail
            }
            FormCard {
                TextBox {
                    id: password

                    width: parent.width
                    fieldName: "appPasswordInput"
                    font: Fonts.mono
                    placeholder: Texts.lockAppPassword
                }
                Item {
                    x: Spacing.tiny
                    width: parent.width - 2 * x
                    height: 56

                    ProgressBar {
                        width: parent.width
                        fill.active: false
                    }
                    CaptionLabel {
                        anchors.bottom: parent.bottom
                        text: Texts.strengthCaption
                    }
                    Node {
                        objectName: "appPasswordStrength"
                        anchors.fill: parent

                        FadeTransition {
                            id: strengthFade

                            progress: 0
                            toggleActive: true
                        }
                        ProgressBar {
                            id: bar

                            width: parent.width
                        }
                        Label {
                            id: band

                            objectName: "appPasswordBand"
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            font: Fonts.strong

                            TextFieldAdapter {}
                        }
                    }
                }
            }
            CaptionLabel {
                id: footnote

                objectName: "appPasswordFootnote"
                width: parent.width
                text: Texts.appPasswordFootnote
                horizontalAlignment: Text.AlignHCenter
            }
        }
        PrimaryButton {
            id: done

            objectName: "appPasswordDone"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Spacing.large
            width: parent.width
            text: Texts.ok
        }
    }
    BackButton {
        id: back

        objectName: "appPasswordBack"
    }
}
