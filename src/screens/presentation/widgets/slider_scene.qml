import QtQuick
import Keyfold.Screens

Slider {
    id: root

    // One of `Texts`: the name for assistive technology.
    property alias text: spoken.text

    implicitWidth: Spacing.column
    implicitHeight: 64
    inset: knob.width / 2
    Accessible.role: Accessible.Slider
    Accessible.name: spoken.text

    TranslatedText {
        id: spoken
    }
    Surface {
        id: track

        x: root.inset
        width: root.width - 2 * x
        height: Spacing.tiny
        anchors.verticalCenter: parent.verticalCenter
        radius: height / 2
        color: Colors.outline

        Surface {
            width: knob.x
            height: track.height
            radius: track.radius
            color: Colors.accent
        }
    }
    Surface {
        id: knob

        x: track.width * root.value / root.maximum
        width: 40
        height: width
        anchors.verticalCenter: parent.verticalCenter
        radius: width / 2
        color: Colors.accent

        Surface {
            anchors.fill: parent
            anchors.margins: 12
            radius: width / 2
        }
        FocusRing {
            active: root.activeFocus
            radius: width / 2
        }
    }
}
