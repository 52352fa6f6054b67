#include "screens/startup/auto_lock_watchdog.h"

#include "platform/promise.h"
#include "scene/stage.h"
#include "screens/lock/unlock/simple_panel.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/message_dialog.h"
#include "screens/startup/open_views.h"
#include "screens/startup/window_close_guard.h"
#include "uikit/input/input_actions.h"
#include "vault/vault_services.h"

namespace keyfold {

void AutoLockWatchdog::Restart() {
    if (IsDue())
        return;
    if (const AppRecord* record = vault_->state.GetRecord())
        idle_interval_ = kIntervals.at(std::clamp<int>(record->auto_lock_index, 0, kIntervals.size() - 1));
    watching_ = true;
    last_input_ = Now();
    OnInput();
}

void AutoLockWatchdog::Stop() {
    watching_ = false;
    deadline_ = {};
}

void AutoLockWatchdog::Awake() {
    connect(&input_->Devices(), &InputDevices::activity, this, &AutoLockWatchdog::OnInput);
    // A frame later, so that one of these can hand over to the next without the lock coming between them.
    for (Node* holder : std::initializer_list<Node*>{overlay_, dialog_, startup_screen_})
        connect(holder, &Node::activeChanged, this, [this] { GetStage().RequestFrame(); });
}

void AutoLockWatchdog::Update() {
    if (input_->IsHeld(InputAction::AnyInput))
        OnInput();
    else
        LockIfDue();
}

void AutoLockWatchdog::OnInput() {
    // This runs before the scene hears of the input, so the click that wakes the machine meets the cover.
    if (IsDue()) {
        LockIfDue();
    } else if (watching_) {
        last_input_ = Now();
        deadline_ = GetStage().GetScheduler().CallAfter(idle_interval_, [this] { LockIfDue(); });
    }
}

void AutoLockWatchdog::LockIfDue() {
    if (!IsDue())
        return;
    // The screen that asked goes on as if the user had turned back, and the lock follows once the message
    // has faded out, or once the next one that the screen shows has had the same answer.
    if (dialog_->IsOpen()) {
        dialog_->Close();
        return;
    }
    if (overlay_->IsOpen() || startup_screen_->IsActive())
        return;
    Stop();
    StartRoutine(Lock());
}

Routine AutoLockWatchdog::Lock() {
    cover_->Show();
    const Task<VaultStatus> saving = OpenViews::SavePendingInput(GetStage(), *vault_);
    OpenViews::CloseForLock(GetStage());
    dialog_->SetOnChoice([this](MessageChoice /*choice*/) { Q_EMIT lockAnswered(); });
    co_await dialog_->ShowAndWait(MessageId::AutoLocked);

    Scheduler* const scheduler = &GetStage().GetScheduler();
    const VaultStatus saved =
        saving.IsDone() ? co_await saving
                        : co_await overlay_->RunRoutine(
                              BusyLayout::Working, Within(scheduler, WindowCloseGuard::kSavePatience, saving,
                                                          VaultStatus::SaveFailed));
    if (saved != VaultStatus::Ok)
        co_await dialog_->ShowAndWait(SaveFailureMessage(saved));

    // An upload that takes longer goes on behind the sign-in, and the upload runner retries it if it fails.
    const AppRecord* record = vault_->state.GetRecord();
    if (record != nullptr && record->AnySyncTarget() && vault_->pending.IsUploadPending())
        co_await overlay_->RunRoutine(
            BusyLayout::Transfer,
            Within(scheduler, WindowCloseGuard::kUploadPatience,
                   StatusOf(vault_->remote.UploadIfPendingAsync()), VaultStatus::UploadFailed));

    cover_->Hide();
    startup_screen_->SetActive(true);
}

}  // namespace keyfold
