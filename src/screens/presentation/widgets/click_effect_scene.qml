import QtQuick
import Keyfold.Screens

// A ripple at each click. It belongs above everything else and takes no input.
Box {
    objectName: "clickEffect"
    width: 72
    height: width
    radius: width / 2
    color: Qt.alpha(Colors.accentBright, 0.35)

    FadeTransition {
        duration: 0.3

        UiTransitionStep {
            kind: UiTransitionStep.ScaleX
            value: 0.5
            offset: 0.5
            ease: Ease.InCubic
        }
        UiTransitionStep {
            kind: UiTransitionStep.ScaleY
            value: 0.5
            offset: 0.5
            ease: Ease.InCubic
        }
    }
    ClickEffect {}
}
