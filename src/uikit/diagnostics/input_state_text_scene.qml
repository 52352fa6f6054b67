import QtQuick
import Keyfold.UiKit

// Sits in the top left corner and lets all input through.
ReadoutPlate {
    x: 8
    y: 8
    width: 300
    height: label.height + 2 * label.y

    ReadoutLabel {
        id: label

        objectName: "inputState"
        x: 12
        y: 8
        width: parent.width - 2 * x
        wrapMode: Text.Wrap

        InputStateText {}
    }
}
