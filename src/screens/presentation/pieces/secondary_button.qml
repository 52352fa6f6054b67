import QtQuick
import Keyfold.Screens

PrimaryButton {
    fillColor: Colors.divider
    textColor: Colors.text
    highlightColor: Colors.outline
}
