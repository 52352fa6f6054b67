import QtQuick
import Keyfold.Screens

// Adds or removes a row of the editor.
SecondaryButton {
    implicitHeight: 60
    padding: Spacing.medium
    label.font: Fonts.captionStrong

    FadeTransition {
        duration: 0.15
        progress: 0
        toggleActive: true
        toggleRaycasts: false
    }
}
