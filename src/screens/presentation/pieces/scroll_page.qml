import QtQuick
import Keyfold.Screens

// A page whose content is stacked in a column that scrolls.
Page {
    id: root

    default property alias stacked: stack.data
    property alias scrollView: view
    property alias spacing: stack.spacing
    // What stays free below the scrolling part, for a button that is always in sight.
    property real footerRoom: 0

    ScrollView {
        id: view

        x: (Spacing.column - width) / 2
        width: root.width
        height: root.height - Spacing.topBar - root.footerRoom
        // Scrolled to its end, the last row stands above the sync chip; the field being typed in always does.
        contentLength: stack.y + stack.height + Spacing.large + Math.max(0, Spacing.chipClearance - root.footerRoom)
        coveredEnd: Math.max(0, Spacing.caretClearance - root.footerRoom)

        Column {
            id: stack

            x: -view.x
            y: Spacing.tiny
            width: Spacing.column
            spacing: Spacing.medium
        }
    }
}
