import QtQuick
import Keyfold.Screens

// A screen's background and top bar. What is declared inside it goes into the centred column below the bar.
Surface {
    id: root

    default property alias content: column.data
    property alias title: heading.text
    property alias titleLabel: heading
    // Whether the title leaves room for a `BackButton`.
    property bool backRoom: true
    // Buttons for the right end of the bar.
    property alias actions: actionRow.data

    anchors.fill: parent
    color: Colors.page

    Item {
        id: bar

        anchors.horizontalCenter: parent.horizontalCenter
        width: Spacing.column
        height: Spacing.topBar

        TitleLabel {
            id: heading

            x: root.backRoom ? Spacing.control : Spacing.tiny
            width: actionRow.x - x
            height: bar.height
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.tiny
        }
    }
    Item {
        id: column

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Spacing.column
    }
}
