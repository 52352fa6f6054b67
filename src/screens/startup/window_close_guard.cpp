#include "screens/startup/window_close_guard.h"

#include <QQuickWindow>

#include "scene/stage.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/message_dialog.h"
#include "screens/startup/open_views.h"
#include "vault/vault_services.h"

namespace keyfold {
void WindowCloseGuard::RequestClose() {
    if (state_ == State::Open || state_ == State::Warning)
        RestartRoutine(closing_, SaveAndClose());
}

void WindowCloseGuard::CloseUnattended() {
    may_warn_ = false;
    RequestClose();
}

bool WindowCloseGuard::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::Close || state_ == State::Closed)
        return false;
    event->ignore();
    RequestClose();
    return true;
}

void WindowCloseGuard::Awake() {
    GetStage().Window().installEventFilter(this);
}

Routine WindowCloseGuard::SaveAndClose() {
    VaultStatus status = co_await Save();
    if (status != VaultStatus::Ok && std::exchange(may_warn_, false)) {
        state_ = State::Warning;
        ParentNode()->SetInteractive(true);
        co_await dialog_->ShowAndWait(SaveFailureMessage(status));
        status = co_await Save();
    }
    lost_changes_ = status != VaultStatus::Ok;
    if (lost_changes_)
        vault_->log.Write("Closed with changes that could not be saved");
    co_await Upload();
    // A window cannot be closed from within its own close event.
    co_await NextFrame();
    state_ = State::Closed;
    GetStage().Window().close();
}

Task<VaultStatus> WindowCloseGuard::Save() {
    state_ = State::Saving;
    // What was entered from now on would be lost.
    ParentNode()->SetInteractive(false);
    // Until the sign-in is through, the record may hold an address or a password that was never confirmed.
    Task<VaultStatus> saving = startup_screen_->IsActive() ? vault_->local.FinishSaves()
                                                           : OpenViews::SavePendingInput(GetStage(), *vault_);
    if (saving.IsDone())
        return saving;
    return overlay_->RunRoutine(BusyLayout::Working, Within(&GetStage().GetScheduler(), kSavePatience, saving,
                                                            VaultStatus::SaveFailed));
}

Routine WindowCloseGuard::Upload() {
    const AppRecord* record = vault_->state.GetRecord();
    if (startup_screen_->IsActive() || record == nullptr || !record->AnySyncTarget() ||
        !vault_->pending.IsUploadPending())
        co_return;
    co_await overlay_->RunRoutine(
        BusyLayout::Transfer,
        Within(&GetStage().GetScheduler(), kUploadPatience, StatusOf(vault_->remote.UploadIfPendingAsync()),
               VaultStatus::UploadFailed));
}

}  // namespace keyfold
