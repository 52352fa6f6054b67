import QtQuick
import Keyfold.Screens

// Anchor it to where the character is to stand; the poses keep to its bottom edge.
CharacterImage {
    objectName: "characterImage"
    implicitWidth: 240
    implicitHeight: 240
    active: false
    transition: pop
    image: picture

    Picture {
        id: picture

        objectName: "characterPose"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        pivot: Qt.point(0.5, 0)

        PopTransition {
            id: pop

            progress: 0
        }
    }
}
