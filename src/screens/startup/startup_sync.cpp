#include "screens/startup/startup_sync.h"

#include "vault/remote/status_guard.h"
#include "vault/remote/vault_names.h"
#include "vault/vault_services.h"

namespace keyfold {

using Outcome = Reconciliation::Outcome;

StartupSync::StartupSync(VaultServices& vault) : vault_(vault) {
    StartDownload();
}

Task<SyncResult> StartupSync::WaitForDownloadAsync() {
    if (download_->IsDone() && (!IsCopyKnown() || vault_.GetContext().Now() - download_began_ > kFreshFor))
        StartDownload();
    return *download_;
}

Task<Reconciliation> StartupSync::MergeRemote() {
    return Merge(&vault_, Task(*download_).Result().Status(), upload_hold_);
}

Task<Reconciliation> StartupSync::Merge(VaultServices* vault, VaultStatus downloaded, SharedHold /*hold*/) {
    if (downloaded == VaultStatus::RemoteNotFound) {
        if (vault->remote.HasMergedCopy()) {
            vault->pending.SetStandstill(SyncCause{.kind = SyncCause::Kind::CopyGone});
            co_return {.outcome = Outcome::CopyGone};
        }
        vault->remote.NoteMissingCopy();
        co_return {};
    }
    const std::optional<VaultStores> remote = vault->pending.TakeRemoteStores();
    if (!remote)
        co_return {};
    Reconciliation result{.local_count = vault->state.Entries()->entries.size(),
                          .remote_count = remote->entries.entries.size()};
    result.outcome = co_await TakeIn(vault, *remote);
    if (result.outcome == Outcome::Merged)
        result.stats = vault->merger.Stats();
    co_return result;
}

Task<VaultStatus> StartupSync::SaveAsync() {
    // What is pending now is what the merge left owed, or an upload that was due before the lock.
    return vault_.local.SaveLocallyAsync();
}

bool StartupSync::IsCopyKnown() const {
    return !Task(*download_).Result().Failed();
}

Task<SyncResult> StartupSync::Download(VaultServices* vault, SharedHold hold) {
    if (!vault->state.GetRecord()->AnySyncTarget())
        co_return SyncResult();
    if (*hold == nullptr)
        *hold = co_await vault->remote.HoldUploads();
    co_return co_await vault->remote.SyncDownloadAsync(/*interactive=*/false);
}

void StartupSync::StartDownload() {
    download_began_ = vault_.GetContext().Now();
    download_ = Guarded(Download(&vault_, upload_hold_), VaultStatus::DownloadFailed, vault_.log);
}

Task<Outcome> StartupSync::TakeIn(VaultServices* vault, const VaultStores& remote) {
    const AppRecord& own = *vault->state.GetRecord();
    const AppRecord& theirs = remote.settings.Current();

    if (!own.SameVaultId(theirs.vault_id)) {
        vault->log.Write("The remote copy belongs to another vault; signing out");
        co_return Outcome::ForeignVault;
    }
    // Its entries are not this account's to take in, and an upload would put an end to them.
    if (VaultNames::Normalize(own.name) != VaultNames::Normalize(theirs.name)) {
        vault->log.Write("The remote copy belongs to another account; nothing is uploaded");
        vault->pending.SetStandstill(SyncCause{.kind = SyncCause::Kind::OtherAccount});
        // The copy holds nothing of this device's, so the chip says from the start that it is not sent.
        if (const EntryStore* entries = vault->state.Entries();
            entries != nullptr && (!entries->entries.empty() || !entries->markers.empty()))
            vault->pending.SetPendingUpload(true);
        co_return Outcome::OtherAccount;
    }
    // The copy's writer need not have seen every entry here, so an entry that it lacks stays.
    switch (co_await vault->remote.TakeInCopy(remote.entries, vault->pending.PendingRemoteEtag(),
                                              EntryMerger::Objects::Replaced)) {
    case MergeOutcome::Merged:
        co_return Outcome::Merged;
    case MergeOutcome::BackupFailed:
    case MergeOutcome::VaultClosed:
        co_return Outcome::Failed;
    case MergeOutcome::TooManyEntries:
        co_return Outcome::TooManyEntries;
    }
    co_return Outcome::Failed;
}

}  // namespace keyfold
