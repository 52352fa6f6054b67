import QtQuick
import Keyfold.Screens

// The eye at the right end of a masked text box, which shows and hides what is typed.
IconButton {
    required property TextBox box

    anchors.right: box.right
    anchors.rightMargin: Spacing.tiny
    anchors.verticalCenter: box.frame.verticalCenter
    width: 64
    icon: box.masked ? "eye" : "eye-off"
    text: box.masked ? Texts.showAppPassword : Texts.hideAppPassword
}
