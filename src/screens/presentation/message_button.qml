import QtQuick
import Keyfold.Screens

// An option of a message. The dialog gives the label its text and its colour.
BaseButton {
    implicitHeight: Spacing.control
    accessibleName: caption.text
    alphaGraphics: [fill, caption]
    coloredGraphics: [fill]
    highlightColor: "#0E1122"

    Box {
        id: fill

        anchors.fill: parent
        radius: Spacing.controlRadius
        color: Colors.inkDeep
    }
    Label {
        id: caption

        anchors.centerIn: parent
        font: Fonts.strong
    }
    FocusRing {
        anchors.margins: 0
    }
}
