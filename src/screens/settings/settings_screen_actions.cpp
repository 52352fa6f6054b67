/*
 * Carries out the actions that need the user's consent: export, import, a new vault ID and signing
 * out. Each is a coroutine that asks in a dialog, runs the work under the busy overlay and turns
 * the resulting status into a message. Signing out also closes the entry list beforehand, and
 * afterwards slides the settings away to reveal the startup screen.
 */
#include "screens/entries/entry_list_screen.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/characters/character_image.h"
#include "screens/presentation/message_dialog.h"
#include "screens/settings/settings_screen.h"
#include "screens/startup/auto_lock_watchdog.h"
#include "screens/sync/auto_sync_runner.h"
#include "sync/switch/target_switch.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

constexpr Duration kPauseBeforeSignOut = 500ms;
constexpr Duration kSignOutTime = 2s;

// A status without a case of its own is told as a failed transfer.
MessageId ExportOutcome(VaultStatus status) {
    switch (status) {
    case VaultStatus::Ok:
        return MessageId::ExportFinished;
    case VaultStatus::NoSyncTarget:
        return MessageId::NoSyncTarget;
    case VaultStatus::ExportFailed:
        return MessageId::WorkbookNotBuilt;
    default:
        return MessageId::TransferFailed;
    }
}

// The default differs from the one in ExportOutcome: here it means an unreadable workbook. A
// further status that an import can return therefore needs its own case, or the user is told the
// wrong cause.
MessageId ImportOutcome(VaultStatus status) {
    switch (status) {
    case VaultStatus::Ok:
        return MessageId::ImportFinished;
    case VaultStatus::NoSyncTarget:
        return MessageId::NoSyncTarget;
    case VaultStatus::RemoteNotFound:
        return MessageId::WorkbookNotFound;
    case VaultStatus::ImportDownloadFailed:
        return MessageId::TransferFailed;
    case VaultStatus::SaveFailed:
        return MessageId::LocalFileFailed;
    case VaultStatus::VaultFull:
        return MessageId::ImportOverfills;
    default:
        return MessageId::WorkbookUnreadable;
    }
}

MessageId NewVaultIdOutcome(VaultStatus status) {
    if (status == VaultStatus::Ok)
        return MessageId::VaultIdRenewed;
    // Any failure other than that of the upload is put down to the local file.
    return status == VaultStatus::UploadFailed ? MessageId::TransferFailed : MessageId::LocalFileFailed;
}

}  // namespace

bool SettingsScreen::HasSyncTarget() const {
    const AppRecord* record = vault_->state.GetRecord();
    return record != nullptr && record->AnySyncTarget();
}

Routine SettingsScreen::OnExport() {
    // The workbook lives on the sync target, so without one there is nothing to confirm.
    if (!HasSyncTarget()) {
        co_await dialog_->ShowAndWait(MessageId::NoSyncTarget);
        co_return;
    }
    // Only Second declines; any other choice goes ahead.
    if (co_await dialog_->ShowAndWait(MessageId::ConfirmExport) == MessageChoice::Second)
        co_return;
    const VaultStatus status =
        co_await overlay_->RunRoutine(BusyLayout::Working, vault_->workbook.ExportSpreadsheetAsync());
    co_await dialog_->ShowAndWait(ExportOutcome(status));
}

Routine SettingsScreen::OnImport() {
    if (!HasSyncTarget()) {
        co_await dialog_->ShowAndWait(MessageId::NoSyncTarget);
        co_return;
    }
    if (co_await dialog_->ShowAndWait(MessageId::ConfirmImport) == MessageChoice::Second)
        co_return;
    const VaultStatus status =
        co_await overlay_->RunRoutine(BusyLayout::Working, vault_->workbook.ImportSpreadsheetAsync());
    // A save that fails still leaves the merged entries in memory; any other failure changed nothing.
    if (status == VaultStatus::Ok || status == VaultStatus::SaveFailed)
        ShowAllEntries();
    // Read after the import has ended, since the counts come from its merge. They go along with
    // every outcome, not only with success.
    const MergeStats stats = vault_->merger.Stats();
    co_await dialog_->ShowAndWait(ImportOutcome(status),
                                  CountArguments(stats.added, stats.updated, stats.removed));
}

// Asks for no sync target first, unlike export and import.
Routine SettingsScreen::OnNewVaultId() {
    if (co_await dialog_->ShowAndWait(MessageId::ConfirmNewVaultId) == MessageChoice::Second)
        co_return;
    const VaultStatus status = co_await overlay_->RunRoutine(BusyLayout::Working, switch_->RenewVaultId());
    co_await dialog_->ShowAndWait(NewVaultIdOutcome(status));
}

Routine SettingsScreen::OnSignOut() {
    if (co_await dialog_->ShowAndWait(MessageId::ConfirmSignOut) == MessageChoice::Second)
        co_return;
    // Nothing is shut down before the user has agreed, so declining leaves the watchdog and the
    // entry list as they were.
    watchdog_->Stop();
    SetShield(true);
    entry_list_->CloseForLock();
    character_image_->Hide();
    co_await Wait(kPauseBeforeSignOut);

    if (const VaultStatus status = co_await overlay_->RunRoutine(BusyLayout::Working, SignOut());
        status != VaultStatus::Ok)
        co_await dialog_->ShowAndWait(SignOutFailureMessage(status));
    // Reached after a failure too. The user is told of it, and the screen still gives way to the
    // startup screen.
    runner_->Start();
    transition_->Hide([this] { OnSignedOut(); });
}

Task<VaultStatus> SettingsScreen::SignOut() {
    // The task may outlive the screen.
    VaultServices& vault = *vault_;
    // From this first wait on, the local reference is used and no member of the screen. Keep it so
    // when adding steps.
    co_await Wait(kSignOutTime);
    // Kept in a named variable so that it lives until the coroutine returns and thus spans the
    // whole of SignOutAll. An unnamed result would be destroyed at the end of this line.
    const auto hold = co_await vault.remote.HoldUploads();
    co_return co_await vault.SignOutAll();
}

void SettingsScreen::OnSignedOut() {
    SetActive(false);
    startup_screen_->SetActive(true);
}

}  // namespace keyfold
