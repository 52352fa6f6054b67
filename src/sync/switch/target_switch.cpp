#include "sync/switch/target_switch.h"

#include "sync/switch/checkpoint.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

bool Succeeded(SwitchResult result) {
    return result == SwitchResult::Switched || result == SwitchResult::Merged;
}

}  // namespace

TargetSwitch::TargetSwitch(VaultServices& vault, SealedBlob& sealer)
    : vault_(vault), folder_(sealer, vault.state), old_target_(vault, sealer), running_(vault.GetContext()) {}

SyncMode TargetSwitch::GetStoredMode() const {
    const AppRecord* record = vault_.state.GetRecord();
    return record != nullptr ? record->GetSyncMode() : SyncMode::TargetNone;
}

Task<SwitchResult> TargetSwitch::SwitchTo(SyncMode mode) {
    if (mode == GetStoredMode() && !CanChooseAgain())
        co_return SwitchResult::NotStarted;
    co_return co_await Run({.mode = mode});
}

bool TargetSwitch::IsMove(const RemoteFolderAccount& account) const {
    const RemoteFolderAccount stored = folder_.GetAccount();
    return GetStoredMode() == SyncMode::TargetFolder &&
           (account.url != stored.url || account.user != stored.user);
}

Task<SwitchResult> TargetSwitch::MoveFolder(RemoteFolderAccount account) {
    return Run({.mode = SyncMode::TargetFolder, .account = std::move(account)});
}

bool TargetSwitch::StoreFolderAccount(const RemoteFolderAccount& account) {
    // A switch that fails puts the record back as it found it, which would take these values along.
    if (IsRunning()) {
        held_account_ = account;
        return false;
    }
    return PutFolderAccount(account);
}

bool TargetSwitch::PutFolderAccount(const RemoteFolderAccount& account) {
    if (vault_.state.GetRecord() == nullptr || IsMove(account) || account == folder_.GetAccount())
        return false;
    folder_.SetAccount(account);
    return true;
}

void TargetSwitch::PutHeldFolderAccount() {
    const std::optional<RemoteFolderAccount> held = std::exchange(held_account_, std::nullopt);
    if (!held)
        return;
    if (PutFolderAccount(*held))
        vault_.local.SaveLocallyAsync();
    else if (IsMove(*held))
        vault_.log.Write("An address typed during a switch was left out: it takes a switch of its own");
}

Task<SwitchResult> TargetSwitch::Run(Plan plan) {
    if (IsRunning() || vault_.state.GetRecord() == nullptr)
        co_return SwitchResult::NotStarted;
    const auto running = co_await running_.Lock();
    const SyncMode old_mode = GetStoredMode();
    const SyncMode new_mode = plan.mode;
    failure_cause_ = {};

    Holds holds{.uploads = co_await vault_.remote.HoldUploads()};
    if (const SyncResult signed_in = co_await SignInAsync(new_mode); signed_in.Failed()) {
        failure_cause_ = signed_in.Cause();
        PutHeldFolderAccount();
        co_return SwitchResult::TransferFailed;
    }
    // Not before the sign-in, which changes nothing yet and may wait minutes for the browser.
    co_await vault_.local.WaitForSaves();
    holds.saves = co_await vault_.local.HoldSaves();

    SwitchResult result = SwitchResult::TransferFailed;
    try {
        result = co_await Transact(std::move(plan), &holds);
    } catch (const std::exception& error) {
        vault_.log.Write(std::string("The switch broke off: ") + error.what());
        failure_cause_ = {};
    }
    if (Succeeded(result) && old_mode != SyncMode::TargetNone && old_mode != new_mode)
        co_await old_target_.DeleteRemoteFilesAsync(old_mode);
    if (GetStoredMode() == SyncMode::TargetNone)
        SignOutAll();

    holds.saves.reset();
    PutHeldFolderAccount();
    co_await vault_.local.WaitForSaves();
    co_return result;
}

Task<SwitchResult> TargetSwitch::Transact(Plan plan, const Holds* holds) {
    if (vault_.state.GetRecord() == nullptr)
        co_return SwitchResult::NotStarted;
    Checkpoint checkpoint(vault_.state, vault_.pending);
    StoreModeFlags(plan.mode);
    if (plan.account)
        folder_.SetAccount(*plan.account);

    SwitchResult result = SwitchResult::Switched;
    if (plan.mode != SyncMode::TargetNone)
        result = co_await TakeInCopy();
    if (!Succeeded(result))
        co_return result;

    const SyncResult uploaded = co_await UploadAfterSwitchAsync(holds);
    if (uploaded.Status() == VaultStatus::SaveFailed)
        co_return SwitchResult::WriteFailed;
    if (uploaded.Status() != VaultStatus::Ok) {
        failure_cause_ = uploaded.Cause();
        co_return SwitchResult::TransferFailed;
    }
    checkpoint.Commit();
    co_return result;
}

Task<SwitchResult> TargetSwitch::TakeInCopy() {
    // What was owed to the old target, or to this one before, is for the merge here to find out anew.
    vault_.pending.SetOwed({}, false, false);
    vault_.pending.SetUploadedStamp(std::nullopt);
    const SyncResult downloaded = co_await vault_.remote.DownloadRemoteAsync();
    const VaultStatus status = downloaded.Status();
    if (status == VaultStatus::RemoteNotFound) {
        vault_.remote.NoteMissingCopy();
        co_return SwitchResult::Switched;
    }
    if (status == VaultStatus::DecompressFailed)
        co_return SwitchResult::CopyDamaged;
    const std::optional<VaultStores> copy = vault_.pending.TakeRemoteStores();
    if (status != VaultStatus::Ok || !copy) {
        failure_cause_ = downloaded.Failed() ? downloaded.Cause() : SyncCause{};
        co_return SwitchResult::TransferFailed;
    }

    AppRecord& record = *vault_.state.GetRecord();
    if (VaultNames::Normalize(record.name) != VaultNames::Normalize(copy->settings.Current().name))
        co_return SwitchResult::OtherAccount;
    record.SetVaultId(copy->settings.Current().vault_id);
    switch (co_await vault_.remote.TakeInCopy(copy->entries, vault_.pending.PendingRemoteEtag(),
                                              EntryMerger::Objects::Replaced)) {
    case MergeOutcome::Merged:
        break;
    case MergeOutcome::BackupFailed:
        co_return SwitchResult::WriteFailed;
    case MergeOutcome::TooManyEntries:
        co_return SwitchResult::TooManyEntries;
    case MergeOutcome::VaultClosed:
        co_return SwitchResult::NotStarted;
    }
    co_return SwitchResult::Merged;
}

Task<SyncResult> TargetSwitch::UploadAfterSwitchAsync(const Holds* holds) {
    // Uploaded even when the copy holds everything already: the copy tells which target it belongs to.
    SyncResult result = co_await vault_.remote.ReadCopyAsync(holds->uploads);
    if (result.Status() == VaultStatus::Ok)
        result = co_await vault_.remote.ReplaceCopyAsync(holds->uploads);
    if (result.Status() != VaultStatus::Ok)
        co_return result;
    const VaultStatus saved = co_await vault_.local.SaveLocallyAsync(holds->saves);
    if (saved != VaultStatus::Ok)
        co_return SyncResult(saved, {});
    co_return SyncResult();
}

Task<VaultStatus> TargetSwitch::RenewVaultId() {
    const auto running = co_await running_.Lock();
    Holds holds{.uploads = co_await vault_.remote.HoldUploads()};
    co_await vault_.local.WaitForSaves();
    holds.saves = co_await vault_.local.HoldSaves();
    if (vault_.state.GetRecord() == nullptr)
        co_return VaultStatus::SaveFailed;
    // The copy there is about to be replaced, and what only it holds must not go with it.
    if (co_await vault_.remote.ReadCopyAsync(holds.uploads) != VaultStatus::Ok)
        co_return VaultStatus::UploadFailed;
    {
        Checkpoint checkpoint(vault_.state, vault_.pending);
        vault_.state.GetRecord()->NewVaultId();
        if (co_await vault_.local.SaveLocallyAsync(holds.saves) != VaultStatus::Ok)
            co_return VaultStatus::SaveFailed;
        if (co_await vault_.remote.ReplaceCopyAsync(holds.uploads) == VaultStatus::Ok) {
            checkpoint.Commit();
            co_return VaultStatus::Ok;
        }
    }
    // The upload may have arrived with only its answer lost, so the old identifier must follow it.
    vault_.pending.SetPendingUpload(true);
    const VaultStatus restored = co_await vault_.local.SaveLocallyAsync(holds.saves);
    co_return restored == VaultStatus::Ok ? VaultStatus::UploadFailed : restored;
}

Task<SyncResult> TargetSwitch::SignInAsync(SyncMode mode) {
    if (mode == SyncMode::TargetNone || mode == SyncMode::TargetFolder)
        co_return SyncResult();
    co_return co_await vault_.remote.SignInAsync(mode, /*interactive=*/true);
}

void TargetSwitch::StoreModeFlags(SyncMode mode) {
    AppRecord& record = *vault_.state.GetRecord();
    record.SetSyncProviderA(mode == SyncMode::TargetA);
    record.SetSyncProviderB(mode == SyncMode::TargetB);
    record.SetSyncProviderC(mode == SyncMode::TargetC);
    record.SetSyncRemoteFolder(mode == SyncMode::TargetFolder);
}

void TargetSwitch::SignOutAll() {
    vault_.state.SignOutProviderA();
    vault_.state.SignOutProviderB();
    vault_.state.SignOutProviderC();
}

}  // namespace keyfold
