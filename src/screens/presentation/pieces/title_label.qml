import QtQuick
import Keyfold.Screens

BodyLabel {
    font: Fonts.title
}
