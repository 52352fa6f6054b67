import QtQuick
import Keyfold.Screens

// One half of a two-option switch.
BaseButton {
    id: root

    property alias text: caption.text
    property alias icon: glyph.name
    property alias indicator: fade
    property alias graphic: glyph

    accessibleName: caption.text
    alphaGraphics: [caption]

    Surface {
        anchors.fill: parent
        radius: height / 2

        FadeTransition {
            id: fade

            progress: 0
        }
    }
    Row {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: -4
        spacing: 6

        Icon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 28
            name: "dot"
        }
        BodyLabel {
            id: caption

            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.captionStrong
        }
    }
    FocusRing {
        radius: height / 2
    }
}
