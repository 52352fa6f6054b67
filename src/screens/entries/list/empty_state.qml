import QtQuick
import Keyfold.Screens

// Stands where the list has nothing to show, and says what to do.
Node {
    property alias icon: badge.icon
    property alias title: heading.text
    property alias hint: note.text

    width: Spacing.column - 2 * Spacing.huge
    height: note.y + note.height
    active: false

    IconBadge {
        id: badge

        anchors.horizontalCenter: parent.horizontalCenter
        width: 128
        color: Colors.divider
    }
    TitleLabel {
        id: heading

        y: badge.height + Spacing.large
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
    }
    BodyLabel {
        id: note

        y: heading.y + heading.height + Spacing.small
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: Colors.textMuted
    }
}
