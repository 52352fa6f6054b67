import QtQuick
import Keyfold.Screens

// A box that follows the theme.
Box {
    color: Colors.surface

    ThemedGraphic {}
}
