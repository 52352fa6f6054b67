import QtQuick
import Keyfold.Screens

// One line that is never translated: for what the user wrote and what code composes.
Label {
    font: Fonts.body
    color: Colors.text
    elide: Text.ElideRight

    ThemedGraphic {}
}
