import QtQuick
import Keyfold.Screens

// An e-mail address on a pill. A long one gives up its middle, so that the domain can still be read.
Node {
    id: root

    property alias label: address
    property alias labelName: address.objectName
    property alias text: address.text

    width: parent ? parent.width : 0
    height: 56

    Surface {
        anchors.horizontalCenter: parent.horizontalCenter
        width: address.x + address.width + Spacing.medium
        height: root.height
        active: address.text !== ""
        radius: height / 2
        color: Colors.accentSoft

        Icon {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 28
            name: "user"
        }
        PlainLabel {
            id: address

            x: Spacing.huge
            width: Math.min(implicitWidth, root.width - x - Spacing.medium)
            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.captionStrong
            color: Colors.accent
            elide: Text.ElideMiddle
        }
    }
}
