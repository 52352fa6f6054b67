import Keyfold.UiKit

// Fades its node in while it grows a little.
FadeTransition {
    UiTransitionStep {
        kind: UiTransitionStep.ScaleX
        value: 1
        offset: -0.06
    }
    UiTransitionStep {
        kind: UiTransitionStep.ScaleY
        value: 1
        offset: -0.06
    }
}
