import QtQuick
import Keyfold.Screens

// A card of rows under a heading.
Column {
    default property alias rows: card.rows
    property alias title: heading.text

    spacing: Spacing.tiny

    SectionLabel {
        id: heading

        x: Spacing.tiny
    }
    CardColumn {
        id: card
    }
}
