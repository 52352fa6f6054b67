import QtQuick
import Keyfold.Screens

// Its page leaves room for the back button of the screen that opens it.
CharacterPicker {
    objectName: "characterPicker"
    anchors.fill: parent
    modal: true
    transition: slide
    list: cards
    itemPrototype: CharacterOptionItemScene {}

    SlideTransition {
        id: slide

        progress: 0
        toggleActive: true
    }
    ScrollPage {
        title: Texts.characterPickerTitle

        Item {
            id: cards

            width: Spacing.column
            height: childrenRect.height
        }
    }
}
