import QtQuick
import Keyfold.Screens

// The icon, the title and the line of help at the head of a form.
Node {
    id: root

    property alias icon: badge.icon
    property alias badgeColor: badge.color
    property alias title: heading.text
    property alias detail: help.text
    property bool detailShown: true

    width: parent ? parent.width : 0
    implicitHeight: lines.y + lines.height

    IconBadge {
        id: badge

        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        active: icon !== ""
    }
    Column {
        id: lines

        y: badge.active ? badge.height + Spacing.medium : 0
        spacing: 12

        TitleLabel {
            id: heading

            width: root.width
            horizontalAlignment: Text.AlignHCenter
        }
        CaptionLabel {
            id: help

            width: root.width
            active: root.detailShown && text !== ""
            lineHeight: 1.1
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
