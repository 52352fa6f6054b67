#include "screens/startup/startup_sync.h"

#include "vault/status_guard.h"
#include "vault/vault_names.h"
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

Reconciliation StartupSync::MergeRemote() {
    if (Task(*download_).Result() == VaultStatus::RemoteNotFound) {
        if (vault_.remote.HasMergedCopy()) {
            vault_.pending.SetStandstill(SyncCause{.kind = SyncCause::Kind::CopyGone});
            return {.outcome = Outcome::CopyGone};
        }
        vault_.remote.NoteMissingCopy();
        return {};
    }
    const std::optional<VaultStores> remote = vault_.pending.TakeRemoteStores();
    if (!remote)
        return {};
    Reconciliation result{.local_count = vault_.state.Entries()->entries.size(),
                          .remote_count = remote->entries.entries.size()};
    result.outcome = TakeIn(*remote);
    if (result.outcome == Outcome::Merged)
        result.stats = vault_.merger.Stats();
    return result;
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

Outcome StartupSync::TakeIn(const VaultStores& remote) {
    const AppRecord& own = *vault_.state.GetRecord();
    const AppRecord& theirs = remote.settings.Current();

    if (!own.SameVaultId(theirs.vault_id)) {
        vault_.log.Write("The remote copy belongs to another vault; signing out");
        return Outcome::ForeignVault;
    }
    if (VaultNames::Normalize(own.name) != VaultNames::Normalize(theirs.name))
        return Outcome::NothingToMerge;
    // The copy's writer need not have seen every entry here, so an entry that it lacks stays.
    switch (vault_.remote.TakeInCopy(remote, vault_.pending.PendingRemoteEtag(),
                                     EntryMerger::Objects::Replaced)) {
    case MergeOutcome::Merged:
        return Outcome::Merged;
    case MergeOutcome::BackupFailed:
        return Outcome::Failed;
    case MergeOutcome::TooManyEntries:
        return Outcome::TooManyEntries;
    }
    return Outcome::Failed;
}

}  // namespace keyfold
