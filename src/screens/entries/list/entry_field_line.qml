import QtQuick
import Keyfold.Screens

// A field of an entry. A click copies its value.
EntryRowButton {
    id: root

    width: Spacing.column - Spacing.medium
    height: 56
    accessibleName: label.text
    icon: "copy"
    glyph.implicitWidth: 30
    glyph.opacity: hovered ? 1 : 0.6

    FormattedLabel {
        first: label
        second: value
    }
    PlainLabel {
        id: label

        objectName: "fieldLabel"
        x: Spacing.small
        width: 168
        height: root.height
        verticalAlignment: Text.AlignVCenter
        font: Fonts.caption
        color: Colors.textMuted
    }
    PlainLabel {
        id: value

        objectName: "fieldValue"
        x: label.x + label.width + Spacing.small
        width: root.glyph.x - x - Spacing.small
        height: root.height
        verticalAlignment: Text.AlignVCenter
        font: Fonts.mono
    }
}
