import QtQuick
import Keyfold.Screens

// A row of a `CardColumn` that does or opens something.
BaseButton {
    id: root

    property alias icon: content.icon
    property alias danger: content.danger
    property alias title: content.title
    property alias detail: content.detail
    property alias titleLabel: content.titleLabel
    property alias detailLabel: content.detailLabel
    property alias chevron: arrow.active
    // What the texts leave free at the right.
    property alias trailingRoom: content.trailingRoom

    implicitWidth: Spacing.column
    implicitHeight: content.implicitHeight
    accessibleName: content.title
    alphaGraphics: [content.titleLabel]
    coloredGraphics: [fill]
    highlightColor: Colors.accentSoft

    Surface {
        id: fill

        anchors.fill: parent
        anchors.leftMargin: Spacing.tiny
        anchors.rightMargin: Spacing.tiny
        radius: Spacing.controlRadius
    }
    RowContent {
        id: content

        width: root.width
        trailingRoom: Spacing.huge
    }
    Icon {
        id: arrow

        anchors.right: parent.right
        anchors.rightMargin: Spacing.medium
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 30
        name: "chevron"
        color: Colors.textMuted
    }
    FocusRing {
        anchors.fill: fill
        anchors.margins: 0
    }
}
