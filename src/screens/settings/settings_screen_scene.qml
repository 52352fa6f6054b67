import QtQuick
import Keyfold.Screens

SettingsScreen {
    objectName: "settingsScreen"
    anchors.fill: parent
    active: false
    modal: true
    transition: slide
    content: page.scrollView
    shield: cover
    accountLabel: account.detailLabel
    syncTargetLabel: syncTarget.detailLabel
    lockModeLabel: security.detailLabel
    characterNameLabel: characterName
    characterDescriptionLabel: character.detailLabel
    versionLabel: version
    syncTargetButton: syncTarget
    securityButton: security
    characterButton: character
    exportButton: exportRow
    importButton: importRow
    newVaultIdButton: newVaultId
    signOutButton: signOut
    autoLockSlider: autoLock
    darkSwitch: theme

    SlideTransition {
        id: slide

        progress: 0
    }
    ScrollPage {
        id: page

        title: Texts.settingsTitle

        SettingsSection {
            title: Texts.settingsAccountSection

            RowContent {
                id: account

                icon: "user"
                title: Texts.settingsAccount
                detailLabel.objectName: "settingsAccount"
                detailLabel.wrapMode: Text.NoWrap
                detailLabel.elide: Text.ElideMiddle
            }
            Divider {}
            SettingsRow {
                id: syncTarget

                objectName: "settingsSyncTarget"
                icon: "sync"
                title: Texts.syncTarget
                detailLabel.objectName: "settingsSyncTargetName"
                detailLabel.wrapMode: Text.NoWrap
                detailLabel.elide: Text.ElideRight
            }
        }
        SettingsSection {
            title: Texts.settingsSecuritySection

            SettingsRow {
                id: security

                objectName: "settingsSecurity"
                icon: "lock"
                title: Texts.lockModeTitle
                detailLabel.objectName: "settingsLockMode"
            }
            Divider {}
            AutoLockIntervalSliderScene {
                id: autoLock
            }
        }
        SettingsSection {
            title: Texts.settingsLookSection

            RowContent {
                icon: "moon"
                title: Texts.settingsTheme
                trailingRoom: theme.width

                TwoOptionSwitchScene {
                    id: theme

                    objectName: "settingsTheme"
                    anchors.right: parent.right
                    anchors.rightMargin: Spacing.medium
                    anchors.verticalCenter: parent.verticalCenter
                    firstText: Texts.settingsThemeLight
                    secondText: Texts.settingsThemeDark
                }
            }
            Divider {}
            SettingsRow {
                id: character

                objectName: "settingsCharacter"
                icon: "character"
                title: Texts.characterPickerTitle
                trailingRoom: Spacing.huge + characterName.width

                CaptionLabel {
                    id: characterName

                    objectName: "settingsCharacterName"
                    anchors.right: parent.right
                    anchors.rightMargin: Spacing.huge + Spacing.tiny
                    anchors.verticalCenter: parent.verticalCenter
                    font: Fonts.captionStrong
                    color: Colors.accent
                }
            }
        }
        SettingsSection {
            title: Texts.settingsWorkbookSection

            SettingsRow {
                id: exportRow

                objectName: "settingsExport"
                icon: "export"
                title: Texts.exportAction
                detail: Texts.settingsExportDetail
                chevron: false
            }
            Divider {}
            SettingsRow {
                id: importRow

                objectName: "settingsImport"
                icon: "import"
                title: Texts.importAction
                detail: Texts.settingsImportDetail
                chevron: false
            }
        }
        SettingsSection {
            title: Texts.settingsDevicesSection

            SettingsRow {
                id: newVaultId

                objectName: "settingsNewVaultId"
                icon: "renew"
                title: Texts.settingsNewVaultId
                detail: Texts.settingsNewVaultIdDetail
                chevron: false
            }
            Divider {}
            SettingsRow {
                id: signOut

                objectName: "settingsSignOut"
                icon: "sign-out"
                title: Texts.signOut
                detail: Texts.settingsSignOutDetail
                danger: true
                chevron: false
            }
        }
        CaptionLabel {
            id: version

            objectName: "settingsVersion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Node {
        id: cover

        anchors.fill: parent
        modal: true
    }
}
