import QtQuick
import Keyfold.Screens

BodyLabel {
    font: Fonts.caption
    color: Colors.textMuted
}
