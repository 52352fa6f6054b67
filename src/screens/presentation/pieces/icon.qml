import QtQuick
import Keyfold.Screens

// One of the drawings in art/icons, in a colour that follows the theme.
Picture {
    property string name

    implicitWidth: Spacing.icon
    implicitHeight: implicitWidth
    source: name ? ":/art/icons/" + name + ".svg" : ""
    tinted: true
    color: Colors.accent

    ThemedGraphic {}
}
