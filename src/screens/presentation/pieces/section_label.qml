import QtQuick
import Keyfold.Screens

// The heading above a card or an input.
BodyLabel {
    font: Fonts.captionStrong
    color: Colors.accent
}
