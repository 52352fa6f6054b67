import QtQuick
import Keyfold.Screens

// The line below an input, which either helps or says what is wrong.
Item {
    id: root

    property alias hint: hintLabel.text
    property alias error: errorLabel.text
    property alias hintName: hintLabel.objectName
    property alias errorName: errorLabel.objectName
    property alias hintTransition: hintFade
    property alias errorTransition: errorFade

    x: Spacing.tiny
    width: parent ? parent.width - 2 * x : 0
    height: 32

    CaptionLabel {
        id: hintLabel

        width: root.width
        anchors.verticalCenter: parent.verticalCenter

        FadeTransition {
            id: hintFade

            toggleActive: true
        }
    }
    CaptionLabel {
        id: errorLabel

        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        color: Colors.danger

        FadeTransition {
            id: errorFade

            progress: 0
            toggleActive: true
        }
    }
}
