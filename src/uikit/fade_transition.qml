import Keyfold.UiKit

// Fades its node in and out.
UiTransition {
    UiTransitionStep {
        kind: UiTransitionStep.Alpha
    }
}
