import QtQuick
import Keyfold.Screens

// A labelled input of many lines.
InputFrame {
    id: root

    property alias fieldName: input.objectName

    field: input
    frameHeight: 3 * Spacing.control

    MultilineInput {
        id: input

        anchors.fill: root.frame
        anchors.margins: Spacing.medium
        anchors.leftMargin: root.textInset
        font: Fonts.body
        color: Colors.text
        selectionColor: Colors.accent
        selectedTextColor: Colors.textOnInk
        accessibleName: root.label || root.placeholder

        ThemedGraphic {}
    }
}
