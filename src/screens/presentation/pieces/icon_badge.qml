import QtQuick
import Keyfold.Screens

// An icon on a tinted tile, at the head of a row or a panel.
Surface {
    id: root

    property alias icon: glyph.name
    property alias iconColor: glyph.color

    implicitWidth: 64
    implicitHeight: width
    radius: width * 0.3
    color: Colors.accentSoft

    Icon {
        id: glyph

        anchors.centerIn: parent
        width: root.width * 0.58
        height: width
    }
}
