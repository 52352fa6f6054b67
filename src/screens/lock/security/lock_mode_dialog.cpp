#include "screens/lock/security/lock_mode_dialog.h"

#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {

void LockModeDialog::Open() {
    transition_->ShowFromStart();
    forceActiveFocus();
}

void LockModeDialog::Hide() {
    transition_->Hide();
}

void LockModeDialog::CloseForLock() {
    transition_->HideAtOnce();
}

void LockModeDialog::Awake() {
    password_button_->SetOnClick([this] { Choose(LockMode::AppPassword); });
    email_button_->SetOnClick([this] { Choose(LockMode::EmailCode); });
}

void LockModeDialog::Choose(LockMode mode) {
    state_->GetRecord()->SetLockMode(mode);
    if (on_chosen_)
        on_chosen_();
}

}  // namespace keyfold
