import QtQuick
import Keyfold.Screens

// It needs `syncPanel`, `securityPanel`, `overlay`, `watchdog` and `mainScreen`.
StartupScreen {
    id: root

    required property MessageDialog messageDialog

    objectName: "startupScreen"
    anchors.fill: parent
    transition: fade
    background: backdropFade
    splash: splashFade
    lightLogo: lightFade
    darkLogo: darkFade
    content: front
    addressDialog: address
    codePanel: code
    backButton: back
    passwordDialog: password
    languageSwitch: language
    dialog: messageDialog
    blocker: shield
    versionLabel: version

    Surface {
        anchors.fill: parent
        color: Colors.page

        FadeTransition {
            id: backdropFade

            progress: 0
        }
    }
    Node {
        id: front

        anchors.fill: parent

        FadeTransition {
            id: fade

            progress: 0
        }
        Node {
            objectName: "splash"
            anchors.fill: parent

            FadeTransition {
                id: splashFade

                progress: 0
                toggleActive: true
            }
            SplashLogo {
                id: logo

                FadeTransition {
                    id: lightFade
                }
            }
            SplashLogo {
                dark: true

                FadeTransition {
                    id: darkFade
                }
            }
            PlainLabel {
                id: name

                anchors.top: logo.bottom
                anchors.topMargin: Spacing.medium
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Keyfold"
                font: Fonts.display
            }
            CaptionLabel {
                anchors.top: name.bottom
                anchors.topMargin: Spacing.small
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.splashMotto
            }
        }
        Item {
            anchors.centerIn: parent
            width: parent.width
            height: 760

            TextInputDialogScene {
                id: address
            }
            EmailCodePanelScene {
                id: code

                messageDialog: root.messageDialog
            }
            PasswordUnlockDialogScene {
                id: password
            }
        }
        BackButton {
            id: back

            objectName: "startupBack"
            active: false
        }
        TwoOptionSwitchScene {
            id: language

            objectName: "languageSwitch"
            anchors.bottom: version.top
            anchors.bottomMargin: Spacing.medium
            anchors.horizontalCenter: parent.horizontalCenter
            progress: 0
            firstText: Texts.languageEnglish
            secondText: Texts.languageJapanese
        }
        PlainLabel {
            id: version

            objectName: "startupVersion"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Spacing.large
            anchors.horizontalCenter: parent.horizontalCenter
            font: Fonts.caption
            color: Colors.textMuted
        }
    }
    Node {
        id: shield

        anchors.fill: parent
        active: false
        modal: true
    }
}
