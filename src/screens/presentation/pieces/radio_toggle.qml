import QtQuick
import Keyfold.Screens

// Shows a choice. Clicks go to the button that it lies on, unless it is made `interactive`.
Toggle {
    id: root

    implicitWidth: 40
    implicitHeight: 40
    interactive: false

    Surface {
        anchors.fill: parent
        active: !root.isOn
        radius: width / 2
        outline: 3
        color: Colors.textMuted
        opacity: 0.6
    }
    Surface {
        anchors.fill: parent
        active: root.isOn
        radius: width / 2
        color: Colors.accent

        Icon {
            anchors.centerIn: parent
            implicitWidth: 28
            name: "check"
            color: Colors.textOnAccent
        }
    }
}
