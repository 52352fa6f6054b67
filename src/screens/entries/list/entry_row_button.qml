import QtQuick
import Keyfold.Screens

// What can be clicked in a row. It is tinted under the pointer, and outlined when Return would act on it.
EntryRowItem {
    id: root

    required property bool hasKeyboard
    property string accessibleName
    property alias icon: glyph.name
    property alias glyph: glyph

    implicitWidth: 68
    implicitHeight: 68
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.activate()

    Surface {
        readonly property bool ring: root.chosen && root.hasKeyboard

        anchors.fill: parent
        active: ring || root.hovered
        radius: Spacing.controlRadius
        outline: ring ? 3 : 0
        opacity: ring ? 1 : 0.14
        color: Colors.accentBright
    }
    Icon {
        id: glyph

        x: root.width - (68 + width) / 2
        y: (root.height - height) / 2
        implicitWidth: 36
    }
}
