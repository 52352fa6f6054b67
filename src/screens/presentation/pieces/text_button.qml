import QtQuick
import Keyfold.Screens

// A quiet button for a side road.
BaseButton {
    id: root

    property alias text: caption.text
    property alias textColor: caption.color
    property alias font: caption.font
    property alias label: caption

    implicitWidth: caption.width + 2 * Spacing.medium
    implicitHeight: Spacing.control
    accessibleName: caption.text
    alphaGraphics: [caption]

    HoverWash {
        button: root
    }
    BodyLabel {
        id: caption

        anchors.centerIn: parent
        font: Fonts.strong
        wrapMode: Text.NoWrap
        color: Colors.accent
    }
    FocusRing {}
}
