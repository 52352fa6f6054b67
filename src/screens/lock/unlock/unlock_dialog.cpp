/*
 * Wraps an unlock panel in a dialog that can be cancelled. Proof and cancelling both end in Close,
 * which tells the owner, while a failed mail only brings up a message and leaves the dialog open.
 */
#include "screens/lock/unlock/unlock_dialog.h"

#include "screens/lock/unlock/unlock_panel.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {

void UnlockDialog::Open() {
    transition_->ShowFromStart();
    forceActiveFocus();
    // Must precede SendCode and FocusPassword: it ends editing, empties the inputs and sets the
    // flag without which a failed send goes unreported.
    panel_->Refresh();
    if (state_->GetRecord()->GetLockMode() == LockMode::EmailCode)
        panel_->SendCode();
    else
        panel_->FocusPassword();
}

void UnlockDialog::CloseForLock() {
    panel_->ResetView();
    transition_->HideAtOnce();
}

void UnlockDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        OnCancel();
    else
        event->ignore();
}

void UnlockDialog::Awake() {
    cancel_button_->SetOnClick([this] { OnCancel(); });
    panel_->SetOnResult([this](ProofResult result) { OnPanelResult(result); });
}

void UnlockDialog::OnPanelResult(ProofResult result) {
    if (result == ProofResult::Proved)
        Close(UnlockResult::Unlocked);
    else
        message_dialog_->Show(MessageId::CodeNotSent);
}

void UnlockDialog::Close(UnlockResult result) {
    panel_->Hide();
    transition_->Hide();
    if (on_result_)
        on_result_(result);
}

}  // namespace keyfold
