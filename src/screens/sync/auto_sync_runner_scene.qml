import QtQuick
import Keyfold.Screens

// Its place is above the screens, for the sake of its indicator.
AutoSyncRunner {
    id: root

    objectName: "autoSyncRunner"
    anchors.fill: parent
    indicator: sign

    SyncIndicatorScene {
        id: sign

        hint: root.hint
        caption: root.caption
        held: root.held
        done: root.done
    }
}
