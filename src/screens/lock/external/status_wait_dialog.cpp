#include "screens/lock/external/status_wait_dialog.h"

#include "scene/graphic.h"
#include "screens/lock/external/external_status_wait.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"

namespace keyfold {

void StatusWaitDialog::Show(const QString& message) {
    if (!message.isEmpty())
        status_text_->SetText(message);
    transition_->ShowFromStart();
    check_button_->forceActiveFocus();
}

void StatusWaitDialog::Hide() {
    transition_->Hide();
}

void StatusWaitDialog::Begin() {
    status_text_->SetText({});
    StartWait();
}

void StatusWaitDialog::StartWait() {
    external_wait_->Begin([this](ExternalStatus status) {
        if (status == ExternalStatus::Succeeded && on_success_)
            on_success_();
    });
}

void StatusWaitDialog::CloseForLock() {
    transition_->HideAtOnce();
}

void StatusWaitDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        OnCancel();
    else
        event->ignore();
}

void StatusWaitDialog::Awake() {
    check_button_->SetOnClick([this] { StartWait(); });
    cancel_button_->SetOnClick([this] { OnCancel(); });
}

void StatusWaitDialog::OnCancel() {
    if (on_cancel_)
        on_cancel_();
}

}  // namespace keyfold
