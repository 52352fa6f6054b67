import QtQuick
import Keyfold.Screens

// Tints a button without a fill of its own while the pointer is on it, whatever lies behind it.
Surface {
    required property ThemedButton button

    anchors.fill: parent
    active: button.hovered
    radius: Spacing.controlRadius
    color: Colors.accentBright
    opacity: 0.14
}
