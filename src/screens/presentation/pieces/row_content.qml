import QtQuick
import Keyfold.Screens

// The icon, title and detail of a row. It grows with a detail that wraps.
Item {
    id: root

    property alias icon: badge.icon
    property bool danger: false
    property alias title: heading.text
    property alias detail: note.text
    property alias titleLabel: heading
    property alias detailLabel: note
    property real trailingRoom: 0

    implicitWidth: Spacing.column
    implicitHeight: Math.max(Spacing.row, lines.height + 2 * Spacing.small)

    IconBadge {
        id: badge

        x: Spacing.medium
        anchors.verticalCenter: parent.verticalCenter
        active: icon !== ""
        color: root.danger ? Colors.dangerSoft : Colors.accentSoft
        iconColor: root.danger ? Colors.danger : Colors.accent
    }
    Column {
        id: lines

        x: badge.active ? badge.x + badge.width + Spacing.medium : Spacing.large
        width: root.width - x - Spacing.medium - root.trailingRoom
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        BodyLabel {
            id: heading

            width: lines.width
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: root.danger ? Colors.danger : Colors.text
        }
        CaptionLabel {
            id: note

            width: lines.width
            active: text !== ""
        }
    }
}
