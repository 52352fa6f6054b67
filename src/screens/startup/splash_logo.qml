import QtQuick
import Keyfold.Screens

// The logo in its place on the splash, in a parent that fills the window.
Picture {
    property bool dark

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height / 2 - height : 0
    width: 220
    height: width
    source: dark ? ":/art/logo/dark.svg" : ":/art/logo/light.svg"
}
