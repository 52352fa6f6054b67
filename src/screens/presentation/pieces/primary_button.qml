import QtQuick
import Keyfold.Screens

// The one action that a panel leads to. The other buttons with a text are this one in other colours.
BaseButton {
    id: root

    property alias text: caption.text
    property alias icon: glyph.name
    property alias label: caption
    property alias fillColor: fill.color
    property color textColor: Colors.textOnAccent
    property real padding: Spacing.large

    implicitWidth: content.width + 2 * padding
    implicitHeight: Spacing.control
    accessibleName: caption.text
    alphaGraphics: [fill]
    coloredGraphics: [fill]
    highlightColor: Colors.accentBright

    Surface {
        id: fill

        anchors.fill: parent
        radius: Spacing.controlRadius
        color: Colors.accent
    }
    Row {
        id: content

        anchors.centerIn: parent
        spacing: 12

        Icon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            active: name !== ""
            implicitWidth: 32
            color: root.textColor
        }
        BodyLabel {
            id: caption

            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.strong
            wrapMode: Text.NoWrap
            color: root.textColor
        }
    }
    FocusRing {}
}
