import QtQuick
import Keyfold.Screens

// What surrounds a text field: a label above, a frame that is tinted by the focus, an icon and a placeholder.
Node {
    id: root

    required property TextField field
    property alias label: heading.text
    property alias placeholder: hint.text
    property alias icon: glyph.name
    property alias tint: focusTint
    // The frame below the label, to anchor buttons to, and the room that they take at its right end.
    property alias frame: fill
    property real trailingRoom: 0
    // What the text leaves free at its right: a margin inside the frame, or a gap before the buttons, so that
    // a long text that is cut there never seems to run under one.
    readonly property real textEndRoom: trailingRoom > 0 ? trailingRoom + Spacing.tiny : Spacing.medium
    property real frameHeight: Spacing.control
    readonly property real textInset: glyph.active ? glyph.x + glyph.width + Spacing.small : Spacing.medium

    implicitWidth: Spacing.column
    implicitHeight: fill.y + frameHeight

    SectionLabel {
        id: heading

        x: Spacing.tiny
        height: 30
        active: text !== ""
        verticalAlignment: Text.AlignVCenter
    }
    Surface {
        id: fill

        y: heading.active ? heading.height + Spacing.tiny : 0
        width: root.width
        height: root.height - y
        radius: Spacing.controlRadius

        Box {
            anchors.fill: parent
            radius: fill.radius
            outline: root.field.focused ? 3 : Spacing.hairline
            opacity: root.field.focused ? 0.85 : 0.7

            InputFocusTint {
                id: focusTint

                field: root.field
            }
        }
        Icon {
            id: glyph

            x: Spacing.medium
            y: (hint.height - height) / 2
            active: name !== ""
            implicitWidth: 34
        }
        BodyLabel {
            id: hint

            // Clear of the caret.
            x: root.textInset + 2 * Spacing.hairline
            width: fill.width - x - (root.trailingRoom > 0 ? root.textEndRoom : Spacing.small)
            height: Math.min(fill.height, Spacing.control)
            active: root.field.blank
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: Colors.textMuted
            opacity: 0.75
        }
    }
}
