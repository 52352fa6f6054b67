import QtQuick
import Keyfold.Scene

Label {
    color: "white"
    font.family: "Inter"
    font.pixelSize: 17
}
