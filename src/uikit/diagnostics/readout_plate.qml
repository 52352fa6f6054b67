import QtQuick
import Keyfold.Scene

// A backing on which light text can be read over any screen.
Box {
    color: "#c0141a24"
    radius: 10

    Box {
        anchors.fill: parent
        color: "#30ffffff"
        radius: 10
        outline: 1.5
    }
}
