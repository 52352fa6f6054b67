import QtQuick
import Keyfold.Screens

TwoOptionSwitch {
    id: root

    property alias firstText: first.text
    property alias secondText: second.text
    property alias firstIcon: first.icon
    property alias secondIcon: second.icon
    // 0 for a switch that waits for `Show`.
    property alias progress: fade.progress

    implicitWidth: 316
    implicitHeight: 68
    transition: fade
    firstIndicator: first.indicator
    secondIndicator: second.indicator
    firstButton: first
    secondButton: second
    firstGraphic: first.graphic
    secondGraphic: second.graphic

    FadeTransition {
        id: fade
    }
    Surface {
        anchors.fill: parent
        radius: height / 2
        color: Colors.divider
    }
    SwitchOption {
        id: first

        objectName: "firstOption"
        x: 6
        y: x
        width: root.width / 2 - x
        height: root.height - 2 * y
    }
    SwitchOption {
        id: second

        objectName: "secondOption"
        x: root.width / 2
        y: first.y
        width: first.width
        height: first.height
    }
}
