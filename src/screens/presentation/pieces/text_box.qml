import QtQuick
import Keyfold.Screens

// A labelled input of one line.
InputFrame {
    id: root

    property alias fieldName: input.objectName
    property alias masked: input.masked
    property alias font: input.font
    property alias horizontalAlignment: input.horizontalAlignment

    field: input

    LineInput {
        id: input

        anchors.fill: root.frame
        anchors.leftMargin: root.textInset
        anchors.rightMargin: root.textEndRoom
        font: Fonts.body
        color: Colors.text
        selectionColor: Colors.accent
        selectedTextColor: Colors.textOnInk
        accessibleName: root.label || root.placeholder

        ThemedGraphic {}
    }
}
