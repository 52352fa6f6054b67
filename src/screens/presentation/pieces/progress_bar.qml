import QtQuick
import Keyfold.Screens

// A thin bar. Code sets the amount of its `fill`, and its colour if that is to change.
Surface {
    id: root

    property alias fill: filled

    implicitWidth: Spacing.column
    implicitHeight: Spacing.tiny
    radius: height / 2
    color: Colors.divider

    Box {
        id: filled

        anchors.fill: parent
        radius: root.radius
        color: Colors.accentBright
    }
}
