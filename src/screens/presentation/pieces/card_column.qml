import QtQuick
import Keyfold.Screens

// A card that is as high as the rows stacked in it.
Card {
    default property alias rows: stack.data

    implicitWidth: Spacing.column
    implicitHeight: stack.height + 2 * Spacing.tiny

    Column {
        id: stack

        y: Spacing.tiny
        width: parent.width
    }
}
