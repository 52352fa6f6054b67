// From the sign-in to the main screen.
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/two_option_switch.h"
#include "screens/startup/auto_lock_watchdog.h"
#include "screens/startup/startup_screen.h"
#include "screens/sync/sync_cause_text.h"
#include "screens/sync/sync_mode_panel.h"
#include "uikit/ui_transition.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

/// Lets the screen fade when there is no download to wait for.
constexpr Duration kFadeOutTime = 500ms;
/// Keeps the busy overlay up for a moment after a merge, which is over before a frame is drawn.
constexpr Duration kPauseAfterMerge = 100ms;

}  // namespace

Routine StartupScreen::PostSignInSyncRoutine() {
    // From here on one click on a message leads into the vault, so the time that it stays open counts.
    watchdog_->Restart();
    co_await sync_panel_->Hidden();
    transition_->Hide();
    background_->Hide();
    co_await NextFrame();

    co_await AwaitDownload();
    auto merged = std::make_shared<Reconciliation>();
    co_await overlay_->RunRoutine(BusyLayout::Working, [this, merged] { return MergeRemoteAsync(merged); });
    const Reconciliation result = *merged;
    if (result.outcome == Reconciliation::Outcome::ForeignVault) {
        co_await SignOutAndRestart();
    } else {
        co_await Report(result);
        co_await SaveAndEnterRoutine();
    }
}

Routine StartupScreen::AwaitDownload() {
    const Task<SyncResult> download = sync_->WaitForDownloadAsync();
    if (download.IsDone())
        co_await Wait(kFadeOutTime);
    else
        co_await overlay_->RunRoutine(BusyLayout::Working, StatusOf(download));

    const SyncResult result = co_await download;
    if (!result.Failed())
        co_return;
    // A copy that came and does not open is no matter of the connection.
    const SyncCause& cause = result.Cause();
    if (cause.kind == SyncCause::Kind::CopyUnreadable)
        co_await dialog_->ShowAndWait(MessageId::RemoteCopyUnusable,
                                      {QString::fromUtf8(NameOf(cause.stage))});
    else
        co_await dialog_->ShowAndWait(MessageId::StartupSyncFailed, {CauseText(*localization_, cause)});
}

Task<VaultStatus> StartupScreen::MergeRemoteAsync(std::shared_ptr<Reconciliation> result) {
    // `sync_` and the stage are read before the first suspension, while the screen is sure to be there.
    *result = co_await sync_->MergeRemote();
    if (result->outcome != Reconciliation::Outcome::Merged)
        co_return VaultStatus::Ok;
    co_await Wait(kPauseAfterMerge);
    co_return VaultStatus::Ok;
}

Routine StartupScreen::Report(Reconciliation result) {
    const MergeStats& stats = result.stats;
    if (result.outcome == Reconciliation::Outcome::Failed) {
        co_await dialog_->ShowAndWait(MessageId::LocalFileFailed);
    } else if (result.outcome == Reconciliation::Outcome::TooManyEntries) {
        co_await dialog_->ShowAndWait(MessageId::SyncOverfills);
    } else if (stats.added > 0 || stats.updated > 0 || stats.removed > 0) {
        co_await dialog_->ShowAndWait(MessageId::RemoteMerged,
                                      CountArguments(stats.added, stats.updated, stats.removed));
    }
}

Routine StartupScreen::SignOutAndRestart() {
    restart_after_sign_out_ = true;
    if (const VaultStatus status = co_await overlay_->RunRoutine(BusyLayout::Working, vault_->SignOutAll());
        status != VaultStatus::Ok)
        co_await dialog_->ShowAndWait(SignOutFailureMessage(status));
    co_await dialog_->ShowAndWait(MessageId::ForeignVault);
    EnterMainScreen();
}

Routine StartupScreen::SaveAndEnterRoutine() {
    if (co_await overlay_->RunRoutine(BusyLayout::Working, sync_->SaveAsync()) != VaultStatus::Ok)
        co_await dialog_->ShowAndWait(MessageId::LocalFileFailed);
    EnterMainScreen();
}

void StartupScreen::EnterMainScreen() {
    language_switch_->Hide(/*immediate=*/true);
    SetActive(false);
    if (std::exchange(restart_after_sign_out_, false)) {
        SetActive(true);
        return;
    }
    watchdog_->Restart();
    // An overdue lock follows at once; the entries must not show even for that moment.
    main_screen_->SetActive(!watchdog_->IsDue());
}

}  // namespace keyfold
