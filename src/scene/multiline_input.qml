pragma ComponentBehavior: Bound

import QtQuick
import Keyfold.Scene

// Editable text that wraps and scrolls, with no background.
TextField {
    id: root

    property alias font: content.font
    property alias horizontalAlignment: content.horizontalAlignment
    property alias selectionColor: content.selectionColor
    property alias selectedTextColor: content.selectedTextColor
    property alias padding: content.padding
    property alias leftPadding: content.leftPadding
    property alias rightPadding: content.rightPadding
    property string accessibleName

    implicitHeight: content.implicitHeight
    clip: true
    color: "black"
    editor: content

    TextEdit {
        id: content

        width: root.width
        height: Math.max(implicitHeight, root.height)
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        color: root.color
        selectByMouse: true
        activeFocusOnTab: true
        font.hintingPreference: Font.PreferNoHinting
        cursorDelegate: Box {
            width: 3
            color: root.color
            opacity: root.focused ? 1 : 0
        }
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
        Accessible.multiLine: true
    }
}
