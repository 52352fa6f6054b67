import QtQuick
import Keyfold.Screens

// Shows that its parent has the keyboard.
Surface {
    anchors.fill: parent
    anchors.margins: -6
    active: parent ? parent.activeFocus : false
    radius: Spacing.controlRadius - anchors.margins
    outline: 3
    color: Colors.accentBright
}
