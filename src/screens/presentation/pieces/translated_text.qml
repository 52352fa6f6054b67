import QtQuick
import Keyfold.Screens

// One of `Texts` in the current language, not drawn: for accessible names.
TextGraphic {
    TextFieldAdapter {}
}
