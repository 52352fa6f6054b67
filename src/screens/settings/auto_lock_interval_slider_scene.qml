import QtQuick
import Keyfold.Screens

// A row of a `CardColumn`.
AutoLockIntervalSlider {
    implicitWidth: Spacing.column
    implicitHeight: track.y + track.height + Spacing.tiny
    slider: track
    label: heading.detailLabel

    RowContent {
        id: heading

        icon: "clock"
        title: Texts.settingsAutoLock
        detailLabel.objectName: "autoLockLabel"
    }
    SliderScene {
        id: track

        objectName: "autoLockSlider"
        x: 108
        y: heading.height - Spacing.small
        width: heading.width - x - Spacing.large
        text: Texts.settingsAutoLock
    }
}
