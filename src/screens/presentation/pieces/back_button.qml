import QtQuick
import Keyfold.Screens

// Takes its place at the left of a page's top bar, in a parent as wide as the page.
IconButton {
    x: parent ? (parent.width - Spacing.column) / 2 - Spacing.tiny : 0
    y: (Spacing.topBar - height) / 2
    icon: "back"
    text: Texts.back
}
