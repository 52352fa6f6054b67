import QtQuick
import Keyfold.Screens

MessageDialog {
    id: root

    objectName: "messageDialog"
    anchors.fill: parent
    modal: true
    transition: fade
    messageText: message
    twoOptionElement: gap
    firstButton: first
    secondButton: second
    optionArea: options
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
        toggleRaycasts: false
    }
    Box {
        anchors.fill: parent
        color: Colors.scrim
    }
    // The dialog places the text and the options around this point. The card wraps them however long the text
    // is, and the point moves so that the card is centred.
    Item {
        x: root.width / 2
        y: (root.height - card.height) / 2 - card.y

        InkCard {
            id: card

            objectName: "messageCard"
            x: -width / 2
            y: message.y + words.y - 44
            width: options.width + 2 * Spacing.large
            height: options.y + buttons.y + buttons.height + Spacing.large - y
        }
        TextGraphic {
            id: message

            objectName: "messageText"
            anchoredPosition: Qt.point(0, 0)
            sizeDelta: Qt.size(564, 300)

            Column {
                id: words

                y: message.height - height
                width: message.width
                spacing: Spacing.small

                Item {
                    width: words.width
                    height: badge.height + Spacing.tiny

                    IconBadge {
                        id: badge

                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 88
                        icon: root.icon
                        color: Colors.inkLine
                        iconColor: Colors.textOnInk
                    }
                }
                Label {
                    width: words.width
                    text: root.headline
                    font: Fonts.title
                    color: Colors.textOnInk
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    width: words.width
                    text: root.body
                    font: Fonts.body
                    color: Colors.textMutedOnInk
                    wrapMode: Text.Wrap
                    maximumLineCount: 12
                    elide: Text.ElideRight
                    lineHeight: 1.12
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        Node {
            id: options

            anchoredPosition: Qt.point(0, 0)
            sizeDelta: Qt.size(580, 0)

            Row {
                id: buttons

                y: message.y + message.height + Spacing.large - options.y

                MessageButton {
                    id: first

                    objectName: "messageFirst"
                    width: second.width
                }
                Node {
                    id: gap

                    width: Spacing.small
                    height: Spacing.control
                }
                MessageButton {
                    id: second

                    objectName: "messageSecond"
                    width: gap.active ? (options.width - gap.width) / 2 : options.width
                }
            }
        }
    }
}
