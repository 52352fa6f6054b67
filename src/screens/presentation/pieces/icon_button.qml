import QtQuick
import Keyfold.Screens

// A button that shows only an icon. Its `text` names it to assistive technology.
BaseButton {
    id: root

    property alias icon: glyph.name
    property alias iconColor: glyph.color
    property alias text: spoken.text

    implicitWidth: 72
    implicitHeight: width
    accessibleName: spoken.text
    alphaGraphics: [glyph]

    TranslatedText {
        id: spoken
    }
    HoverWash {
        button: root
    }
    Icon {
        id: glyph

        anchors.centerIn: parent
        implicitWidth: root.width * 0.54
    }
    FocusRing {
        anchors.margins: 0
    }
}
