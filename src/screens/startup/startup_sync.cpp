#include "screens/startup/startup_sync.h"

#include "sync/switch/displaced_entries.h"
#include "vault/status_guard.h"
#include "vault/vault_names.h"
#include "vault/vault_services.h"

namespace keyfold {

using Outcome = Reconciliation::Outcome;

StartupSync::StartupSync(VaultServices& vault) : vault_(vault) {
    StartDownload();
}

Task<VaultStatus> StartupSync::WaitForDownloadAsync() {
    if (download_->IsDone() && (!IsCopyKnown() || vault_.GetContext().Now() - download_began_ > kFreshFor))
        StartDownload();
    return *download_;
}

Reconciliation StartupSync::MergeRemote() {
    const std::optional<VaultStores> remote = vault_.pending.TakeRemoteStores();
    if (!remote)
        return {};
    Reconciliation result{.local_count = vault_.state.Entries()->entries.size(),
                          .remote_count = remote->entries.entries.size()};
    result.outcome = TakeIn(*remote);
    if (result.outcome == Outcome::Merged)
        result.stats = vault_.merger.Stats();
    merge_failed_ = result.outcome == Outcome::Failed;
    if (merge_failed_)
        vault_.pending.SetPendingUpload(false);
    else if (result.outcome != Outcome::ForeignVault)
        vault_.pending.SetCopyUnread(false);
    return result;
}

Task<VaultStatus> StartupSync::SaveAsync() {
    return IsCopyKnown() && !merge_failed_ ? vault_.local.SaveAsync() : vault_.local.SaveLocallyAsync();
}

bool StartupSync::IsCopyKnown() const {
    const VaultStatus downloaded = Task(*download_).Result();
    return downloaded == VaultStatus::Ok || downloaded == VaultStatus::RemoteNotFound;
}

Task<VaultStatus> StartupSync::Download(VaultServices* vault, SharedHold hold) {
    if (!vault->state.GetRecord()->AnySyncTarget())
        co_return VaultStatus::Ok;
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
    EntryStore& entries = *vault_.state.Entries();

    if (!own.SameVaultId(theirs.vault_id)) {
        vault_.log.Write("The remote copy belongs to another vault; signing out");
        return Outcome::ForeignVault;
    }
    if (VaultNames::Normalize(own.name) != VaultNames::Normalize(theirs.name))
        return Outcome::NothingToMerge;
    if (IsLessThanHalf(&entries, &remote.entries))
        return BackUpDisplacedEntries(vault_, remote.entries) ? Outcome::CopyMuchSmaller : Outcome::Failed;
    // The copy has not seen this device's latest changes, so an entry that it lacks need not be a deleted
    // one.
    if (vault_.pending.IsUploadPending() || vault_.local.HasUnsavedChanges()) {
        vault_.merger.MergeKeepingLocal(entries, remote.entries);
        return Outcome::Merged;
    }
    return vault_.merger.Merge(entries, remote.entries, theirs.last_saved) ? Outcome::Merged
                                                                           : Outcome::Failed;
}

}  // namespace keyfold
