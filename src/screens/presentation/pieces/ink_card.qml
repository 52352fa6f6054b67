import QtQuick
import Keyfold.Screens

// The dark sheet of all that floats above the screens.
Box {
    id: root

    radius: Spacing.large
    color: Colors.ink

    Box {
        anchors.fill: parent
        radius: root.radius
        outline: Spacing.hairline
        color: Colors.inkLine
    }
}
