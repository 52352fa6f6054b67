import QtQuick
import Keyfold.App

Node {
    objectName: "diagnostics"
    anchors.fill: parent

    InputStateTextScene {}
    PerformanceOverlayScene {}
    DebugConsoleScene {}
}
