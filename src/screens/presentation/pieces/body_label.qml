import QtQuick
import Keyfold.Screens

// Running text. Its `text` is one of `Texts`, and it follows the language.
PlainLabel {
    elide: Text.ElideNone
    wrapMode: Text.Wrap

    TextFieldAdapter {}
}
