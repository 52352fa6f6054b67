import QtQuick
import Keyfold.Screens

// While it is active, neither the pointer nor the keyboard reaches the sibling nodes before it.
Node {
    anchors.fill: parent
    active: false
    modal: true

    CullingToggle {}
}
