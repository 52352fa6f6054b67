import QtQuick
import Keyfold.Screens

// What all buttons share: a name and an action for assistive technology.
ThemedButton {
    id: root

    property string accessibleName

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.activate()
}
