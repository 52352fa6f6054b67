pragma ComponentBehavior: Bound

import QtQuick
import Keyfold.Scene

// One line of editable text, with no background.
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

    TextInput {
        id: content

        width: root.width
        height: root.height
        verticalAlignment: TextInput.AlignVCenter
        echoMode: root.masked ? TextInput.Password : TextInput.Normal
        // Qt would cut a text at 32,767 characters.
        maximumLength: 0x7fffffff
        color: root.color
        // The caret goes to the start when the focus leaves, so that a long text shows its beginning at rest.
        autoScroll: true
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
        Accessible.passwordEdit: root.masked
    }
}
