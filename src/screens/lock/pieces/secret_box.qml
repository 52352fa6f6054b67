import QtQuick
import Keyfold.Screens

// A masked input as wide as the form that it is in.
TextBox {
    width: parent ? parent.width : 0
    icon: "key"
    masked: true
}
