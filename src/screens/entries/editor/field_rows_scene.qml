import QtQuick
import Keyfold.Screens

FieldRows {
    id: root

    implicitWidth: Spacing.column
    implicitHeight: add.y + add.height
    rowArea: area
    addButton: add
    removeButton: remove

    SectionLabel {
        id: heading

        x: Spacing.tiny
        height: 30
        verticalAlignment: Text.AlignVCenter
        text: Texts.entryFields
    }
    Item {
        id: area

        y: heading.height + Spacing.tiny

        // The list shows this value in full, so it is no place for a password.
        PasswordInputFieldScene {
            id: row0

            objectName: "fieldRow0"
            generatorEnabled: false
        }
        PasswordInputFieldScene {
            id: row1

            objectName: "fieldRow1"
            y: height
        }
        PasswordInputFieldScene {
            id: row2

            objectName: "fieldRow2"
            y: 2 * height
        }
        PasswordInputFieldScene {
            id: row3

            objectName: "fieldRow3"
            y: 3 * height
        }
        PasswordInputFieldScene {
            id: row4

            objectName: "fieldRow4"
            y: 4 * height
        }
    }
    RowCountButton {
        id: add

        objectName: "addRowButton"
        y: area.y + area.height + 4
        icon: "add"
        text: Texts.addField
    }
    RowCountButton {
        id: remove

        objectName: "removeRowButton"
        anchors.right: parent.right
        y: add.y
        icon: "remove"
        text: Texts.removeField
    }
}
