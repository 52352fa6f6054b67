import QtQuick
import Keyfold.Screens

// The password is typed only once, so the user can ask to see it; someone else looking on should not.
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
    revealButton: reveal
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
                badgeColor: Colors.divider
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
                    masked: true
                    trailingRoom: reveal.width + reveal.anchors.rightMargin

                    RevealButton {
                        id: reveal

                        objectName: "appPasswordReveal"
                        box: password
                    }
                }
                Item {
                    x: Spacing.tiny
                    width: parent.width - 2 * x
                    height: 72

                    ProgressBar {
                        width: parent.width
                        fill.active: false
                    }
                    CaptionLabel {
                        id: caption

                        anchors.bottom: parent.bottom
                        height: 44
                        text: Texts.strengthCaption
                        verticalAlignment: Text.AlignVCenter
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
                        // The strength's colours are too pale to be read on a light card.
                        Box {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: band.width + 2 * Spacing.medium
                            height: caption.height
                            radius: height / 2
                            color: Colors.inkDeep

                            Label {
                                id: band

                                objectName: "appPasswordBand"
                                anchors.centerIn: parent
                                font: Fonts.captionStrong

                                TextFieldAdapter {}
                            }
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
            text: Texts.appPasswordDone
        }
    }
    BackButton {
        id: back

        objectName: "appPasswordBack"
    }
}
