/*
 * Replays the show transition from its start each time it is shown.
 */
#include "screens/lock/unlock/simple_panel.h"

#include "uikit/ui_transition.h"

namespace keyfold {

void SimplePanel::Show() {
    transition_->ShowFromStart();
}

void SimplePanel::Hide() {
    transition_->Hide();
}

}  // namespace keyfold
