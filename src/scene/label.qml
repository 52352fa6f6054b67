import QtQuick
import Keyfold.Scene

// Plain text: nothing in it is ever read as markup. Its text takes no room until it is first visible.
TextGraphic {
    id: root

    property alias font: content.font
    property alias elide: content.elide
    property alias wrapMode: content.wrapMode
    property alias maximumLineCount: content.maximumLineCount
    property alias lineHeight: content.lineHeight
    property alias fontSizeMode: content.fontSizeMode
    property alias minimumPixelSize: content.minimumPixelSize
    property alias horizontalAlignment: content.horizontalAlignment
    property alias verticalAlignment: content.verticalAlignment

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    color: "black"
    content: content

    Text {
        id: content

        width: root.width
        height: root.height
        text: root.everVisible ? root.text : ""
        color: root.color
        textFormat: Text.PlainText
        // Hinting for the size in canvas units would space the scaled letters unevenly.
        font.hintingPreference: Font.PreferNoHinting
        Accessible.role: Accessible.StaticText
        Accessible.name: root.text
    }
}
