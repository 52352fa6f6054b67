import QtQuick
import Keyfold.Screens

SyncModePanel {
    id: root

    // A row that cannot be chosen still tells, readably, what it is and why.
    readonly property real greyedOpacity: 0.7

    objectName: "syncModePanel"
    anchors.fill: parent
    modal: true
    transition: slide
    rows: [none, a, b, c, folder]
    toggles: [none.toggle, a.toggle, b.toggle, c.toggle, folder.toggle]
    titles: [none.titleLabel, a.titleLabel, b.titleLabel, c.titleLabel, folder.titleLabel]
    details: [none.detailLabel, a.detailLabel, b.detailLabel, c.detailLabel, folder.detailLabel]
    folderSettingsButton: folderSettings
    folderAddress: folderSettings.detailLabel
    confirmButton: confirm

    SlideTransition {
        id: slide

        progress: 0
        toggleActive: true
    }
    ScrollPage {
        title: Texts.syncTarget
        backRoom: !confirm.active
        footerRoom: confirm.active ? confirm.height + Spacing.huge : 0

        CaptionLabel {
            x: Spacing.tiny
            width: parent.width - 2 * x
            text: Texts.syncTargetIntro
        }
        CardColumn {
            ChoiceRow {
                id: none

                objectName: "targetNone"
                icon: "no-sync"
                title: Texts.targetNone
                detail: Texts.targetNoneDetail
            }
        }
        CardColumn {
            ChoiceRow {
                id: a

                objectName: "targetA"
                icon: "cloud"
                detail: Texts.targetCloudDetail

                CanvasGroupToggle {
                    greyedOpacity: root.greyedOpacity
                }
            }
            Divider {}
            ChoiceRow {
                id: b

                objectName: "targetB"
                icon: "cloud"
                detail: Texts.targetCloudDetail

                CanvasGroupToggle {
                    greyedOpacity: root.greyedOpacity
                }
            }
            Divider {}
            ChoiceRow {
                id: c

                objectName: "targetC"
                icon: "cloud"
                detail: Texts.targetCloudDetail

                CanvasGroupToggle {
                    greyedOpacity: root.greyedOpacity
                }
            }
        }
        CardColumn {
            ChoiceRow {
                id: folder

                objectName: "targetFolder"
                icon: "folder"
                title: Texts.targetFolder
                detail: Texts.targetFolderDetail
            }
            Divider {}
            SettingsRow {
                id: folderSettings

                objectName: "folderSettings"
                icon: "settings"
                title: Texts.folderSettings
                detailLabel.wrapMode: Text.NoWrap
                detailLabel.elide: Text.ElideMiddle
            }
        }
    }
    PrimaryButton {
        id: confirm

        objectName: "syncModeConfirm"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Spacing.large
        width: Spacing.column
        active: false
        text: Texts.syncTargetConfirm
    }
}
