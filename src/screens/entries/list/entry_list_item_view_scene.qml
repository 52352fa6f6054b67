import QtQuick
import Keyfold.Screens

EntryListItemView {
    id: root

    property bool hasKeyboard: false
    property string openName
    property string editName
    readonly property real headerHeight: 104

    items: [link, edit, field0, field1, field2, field3, field4]
    numberLabel: number
    titleLabel: title
    userNameLabel: userName
    urlMark: link
    background: card
    bareHeight: headerHeight + Spacing.small
    linePadding: 20
    Accessible.role: Accessible.ListItem
    Accessible.name: title.text

    Surface {
        id: card

        x: (root.width - width) / 2
        width: Spacing.column
        height: root.height - Spacing.small
        radius: Spacing.cardRadius
    }
    Surface {
        anchors.fill: card
        active: !root.highlighted
        radius: card.radius
        outline: Spacing.hairline
        color: Colors.divider
    }
    Surface {
        anchors.fill: card
        active: root.highlighted
        radius: card.radius
        outline: 3
        color: Colors.accentBright
    }
    Surface {
        id: tile

        x: card.x + Spacing.medium
        y: (root.headerHeight - height) / 2
        width: Math.max(60, number.width + Spacing.small)
        height: 60
        radius: Spacing.controlRadius
        color: Colors.accentSoft

        PlainLabel {
            id: number

            anchors.centerIn: parent
            elide: Text.ElideNone
            font: Fonts.captionStrong
            color: Colors.accent
        }
    }
    PlainLabel {
        id: title

        objectName: "rowTitle"
        x: tile.x + tile.width + 20
        y: userName.text === "" ? (root.headerHeight - height) / 2 : 18
        width: (link.active ? link.x : edit.x) - x - Spacing.tiny
        height: 38
        verticalAlignment: Text.AlignVCenter
        font: Fonts.strong
    }
    PlainLabel {
        id: userName

        objectName: "rowUserName"
        x: title.x
        y: title.y + title.height
        width: title.width
        height: 30
        verticalAlignment: Text.AlignVCenter
        font: Fonts.caption
        color: Colors.textMuted
    }
    EntryRowButton {
        id: link

        objectName: "rowUrlMark"
        x: edit.x - width
        y: edit.y
        hasKeyboard: root.hasKeyboard
        accessibleName: root.openName
        icon: "open-link"
    }
    EntryRowButton {
        id: edit

        objectName: "rowEdit"
        x: card.x + (card.width + field0.width) / 2 - width
        y: (root.headerHeight - height) / 2
        hasKeyboard: root.hasKeyboard
        accessibleName: root.editName
        icon: "edit"
    }
    Divider {
        x: tile.x
        y: root.headerHeight
        active: card.height > root.headerHeight
    }
    Column {
        x: card.x + (card.width - field0.width) / 2
        y: root.headerHeight + 10

        EntryFieldLine {
            id: field0

            objectName: "rowField0"
            hasKeyboard: root.hasKeyboard
        }
        EntryFieldLine {
            id: field1

            objectName: "rowField1"
            hasKeyboard: root.hasKeyboard
        }
        EntryFieldLine {
            id: field2

            objectName: "rowField2"
            hasKeyboard: root.hasKeyboard
        }
        EntryFieldLine {
            id: field3

            objectName: "rowField3"
            hasKeyboard: root.hasKeyboard
        }
        EntryFieldLine {
            id: field4

            objectName: "rowField4"
            hasKeyboard: root.hasKeyboard
        }
    }
}
