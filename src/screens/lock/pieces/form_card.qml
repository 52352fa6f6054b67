import QtQuick
import Keyfold.Screens

// A card that stacks a short form with room around it.
Card {
    id: root

    default property alias content: stack.data
    readonly property real padding: 44
    readonly property real contentWidth: width - 2 * padding

    implicitWidth: Spacing.column
    implicitHeight: stack.height + 2 * padding
    radius: Spacing.large

    Column {
        id: stack

        x: root.padding
        y: root.padding
        width: root.contentWidth
        spacing: Spacing.medium
    }
}
