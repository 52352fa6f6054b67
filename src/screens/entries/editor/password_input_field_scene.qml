import QtQuick
import Keyfold.Screens

PasswordInputField {
    id: root

    implicitWidth: Spacing.column
    implicitHeight: 110
    labelInput: labelBox.field
    valueInput: valueBox.field
    generatorButton: generator
    modeLabel: mode
    strengthBar: bar

    FadeTransition {
        duration: 0.15
        progress: 0
        toggleActive: true
    }
    TextBox {
        id: labelBox

        width: 216
        fieldName: "labelInput"
        placeholder: Texts.fieldLabel
    }
    TextBox {
        id: valueBox

        x: labelBox.width + Spacing.tiny
        width: root.width - x
        fieldName: "valueInput"
        placeholder: Texts.fieldValue
        font: Fonts.mono
        trailingRoom: generator.active ? generator.width + generator.anchors.rightMargin : 0
    }
    IconButton {
        id: generator

        objectName: "generateButton"
        anchors.right: valueBox.right
        anchors.rightMargin: Spacing.tiny
        anchors.verticalCenter: valueBox.verticalCenter
        width: 64
        icon: "dice"
        text: Texts.generatePassword
    }
    Box {
        id: bar

        objectName: "strengthBar"
        x: valueBox.x + Spacing.small
        y: valueBox.height + 11
        width: 132
        height: Spacing.tiny
        radius: height / 2

        Surface {
            z: -1
            anchors.fill: parent
            radius: bar.radius
            color: Colors.divider
        }
    }
    CaptionLabel {
        id: mode

        objectName: "generatorMode"
        anchors.right: parent.right
        anchors.rightMargin: Spacing.tiny
        anchors.verticalCenter: bar.verticalCenter
        wrapMode: Text.NoWrap
    }
}
