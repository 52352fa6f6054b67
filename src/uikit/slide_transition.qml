import Keyfold.UiKit

// Slides its node in from the right. The node fills its parent or is centred in it.
UiTransition {
    UiTransitionStep {
        kind: UiTransitionStep.LocalX
        offset: 1
        ease: Ease.OutCubic
    }
}
