import QtQuick
import Keyfold.Screens

// The overlay that only shows, for `BusyLayout::Indicator`.
BusyOverlayScene {
    objectName: "syncIndicator"
    modal: false
}
