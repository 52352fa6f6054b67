import QtQuick
import Keyfold.Screens

PrimaryButton {
    fillColor: Colors.dangerSoft
    textColor: Colors.danger
    highlightColor: Colors.surface

    Surface {
        anchors.fill: parent
        radius: Spacing.controlRadius
        outline: Spacing.hairline
        color: Colors.danger
        opacity: 0.4
    }
}
