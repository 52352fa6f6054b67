import QtQuick
import Keyfold.Screens

// A form in the middle of a dimmed window.
Box {
    default property alias content: card.content

    anchors.fill: parent
    color: Colors.scrim

    FormCard {
        id: card

        anchors.centerIn: parent
        width: Spacing.column - Spacing.large
    }
}
