import QtQuick
import Keyfold.UiKit

// Sits in the top right corner and lets all input through.
PerformanceOverlay {
    id: root

    anchors.top: parent.top
    anchors.right: parent.right
    anchors.margins: 8
    width: 330
    height: lines.height
    pivot: Qt.point(1, 1)
    scaleTarget: root
    fpsText: fps
    memoryText: memory
    frameTimeText: frameTime

    ReadoutPlate {
        anchors.fill: parent
    }

    Column {
        id: lines

        padding: 12
        topPadding: 8
        bottomPadding: 8

        ReadoutLabel {
            id: fps

            objectName: "fps"
            font.weight: Font.DemiBold
        }
        Grid {
            columns: 2
            columnSpacing: 12

            ReadoutLabel {
                width: 70
                color: "#aab6c8"
                text: "Drawing"
            }
            ReadoutLabel {
                id: frameTime

                objectName: "frameTime"
            }
            ReadoutLabel {
                width: 70
                color: "#aab6c8"
                text: "Heap\nProcess\nPixels"
            }
            ReadoutLabel {
                id: memory

                objectName: "memory"
            }
        }
    }
}
