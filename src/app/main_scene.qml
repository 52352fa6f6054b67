import QtQuick
import Keyfold.App

// Everything that the window ever shows, from the bottom to the top.
Bootstrap {
    anchors.fill: parent
    root: layers

    Node {
        id: layers

        anchors.fill: parent
        active: false

        AutoLockWatchdog {
            id: autoLock

            objectName: "watchdog"
            cover: lockCover
            startupScreen: startup
            overlay: busy
            dialog: message
        }
        WindowCloseGuard {
            startupScreen: startup
            overlay: busy
            dialog: message
        }

        StartupScreenScene {
            id: startup

            syncPanel: syncMode
            securityPanel: securityMode
            overlay: busy
            messageDialog: message
            watchdog: autoLock
            mainScreen: list
        }
        EntryListScreenScene {
            id: list

            editorScreen: editor
            guardedPanel: settings
            unlockDialog: unlock
        }
        EntryEditorScreenScene {
            id: editor

            listScreen: list
            messageDialog: message
        }
        SettingsScreenScene {
            id: settings

            startupScreen: startup
            entryList: list
            characterImage: list.ownCharacter
            syncPanel: syncMode
            securityPanel: securityMode
            passwordPanel: appPassword
            characterPicker: picker
            backButton: settingsBack
            watchdog: autoLock
            runner: uploads
            dialog: message
            overlay: busy
        }

        SyncModePanelScene {
            id: syncMode

            folderPanel: folder
            runner: uploads
            dialog: message
            overlay: busy
        }
        RemoteFolderSettingsPanelScene {
            id: folder

            dialog: message
        }
        SecurityModePanelScene {
            id: securityMode

            passwordPanel: appPassword
            messageDialog: message
        }
        PasswordStrengthMeterScene {
            id: appPassword
        }
        CharacterPickerScene {
            id: picker
        }
        SettingsBackButtonScene {
            id: settingsBack
        }
        AutoSyncRunnerScene {
            id: uploads

            editor: editor
        }

        UnlockDialogScene {
            id: unlock

            messageDialog: message
        }
        LockCoverScene {
            id: lockCover
        }
        BusyOverlayScene {
            id: busy
        }
        MessageDialogScene {
            id: message

            objectName: "message"
        }
        ClickEffectScene {}
    }
}
