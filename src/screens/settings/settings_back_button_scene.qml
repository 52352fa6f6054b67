import QtQuick
import Keyfold.Screens

// The way back from the settings screen and from each of its sub-panels, so its place is above them all.
BackButton {
    id: root

    objectName: "settingsBack"
    active: false

    Shortcut {
        sequence: "Escape"
        enabled: root.enabled
        autoRepeat: false
        onActivated: root.activate()
    }
}
