import QtQuick
import Keyfold.Screens

// A row that is one of several choices.
SettingsRow {
    property alias toggle: radio

    chevron: false
    trailingRoom: Spacing.huge + Spacing.small
    Accessible.role: Accessible.RadioButton
    Accessible.checked: radio.isOn

    RadioToggle {
        id: radio

        anchors.right: parent.right
        anchors.rightMargin: Spacing.large
        anchors.verticalCenter: parent.verticalCenter
    }
}
