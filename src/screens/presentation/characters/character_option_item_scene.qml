import QtQuick
import Keyfold.Screens

CharacterOptionItem {
    id: root

    width: Spacing.column
    height: 336
    button: card
    toggle: radio
    nameText: title
    descriptionText: description
    thumbnail: picture

    BaseButton {
        id: card

        anchors.fill: parent
        accessibleName: title.text
        alphaGraphics: [title, picture]
        coloredGraphics: [fill]
        highlightColor: Colors.surfaceRaised
        Accessible.role: Accessible.RadioButton
        Accessible.checked: radio.isOn

        Card {
            id: fill

            anchors.fill: parent
        }
        Surface {
            anchors.fill: parent
            active: radio.isOn
            radius: fill.radius
            outline: 3
            color: Colors.accent
        }
        FocusRing {
            radius: fill.radius - anchors.margins
        }
    }
    Surface {
        id: tile

        x: Spacing.medium
        y: Spacing.medium
        width: height
        height: root.height - 2 * y
        radius: Spacing.controlRadius
        color: Colors.accentSoft

        Picture {
            id: picture

            objectName: "thumbnail"
            anchors.fill: parent
            anchors.margins: Spacing.small
        }
    }
    Column {
        anchors.left: tile.right
        anchors.right: parent.right
        anchors.margins: Spacing.large
        anchors.verticalCenter: parent.verticalCenter
        spacing: Spacing.tiny

        TitleLabel {
            id: title

            width: parent.width
        }
        CaptionLabel {
            id: description

            width: parent.width
            lineHeight: 1.15
        }
    }
    RadioToggle {
        id: radio

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Spacing.medium
    }
}
