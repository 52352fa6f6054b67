#pragma once

#include "platform/async_mutex.h"
#include "vault/app_state.h"
#include "vault/format/vault_format.h"
#include "vault/local/file_log.h"
#include "vault/local/local_vault.h"
#include "vault/merge/entry_merger.h"
#include "vault/network_time.h"
#include "vault/remote/copy_reader.h"
#include "vault/remote/pending_sync.h"

namespace keyfold {

/// Moves the vault to and from the sync target that the settings record names. No operation throws.
///
/// Its operations stand in the order of a sync: the sign-in, the download at the unlock, the read of the copy
/// and its merge, and the upload, which reads and merges first.
class RemoteVault {
public:
    /// `bring_to_front` raises the window, which a sign-in may have left behind the browser.
    RemoteVault(Scheduler& scheduler, AppState& state, PendingSync& pending, EntryMerger& merger,
                LocalVault& local, SealedBlob& sealer, const NetworkTime& time, FileLog& log,
                std::function<void()> bring_to_front);

    /// Signs in to a target, which need not be the active one, and raises the window. Done, or
    /// `SignInFailed` with its cause.
    Task<SyncResult> SignInAsync(SyncMode target, bool interactive);

    /// Downloads the remote copy into `PendingSync`, to be merged by the caller with `TakeInCopy`. Done,
    /// `RemoteNotFound`, or `SignInFailed`, `DecompressFailed` or `DownloadFailed` with its cause; the last
    /// also when a later download, a local load or a sign-out has overtaken this one.
    Task<SyncResult> SyncDownloadAsync(bool interactive);
    Task<SyncResult> DownloadRemoteAsync() { return SyncDownloadAsync(/*interactive=*/true); }

    /// Moves this account's copy, if it still lies under the plain vault file name, to `name`, and gives its
    /// bytes. Another account's copy counts as not found.
    Task<AsyncResult<Bytes>> AdoptLegacyRemoteFileAsync(std::string name);

    /// Reads the target's copy and merges it in, as an upload does first, and makes an upload pending when
    /// the copy lacks something of this device's. Done, or `UploadFailed` with its cause. A merge that
    /// changes anything is saved, and then `OnCopyMerged` is told. The merge awaits `gate` before it lands.
    Task<SyncResult> ReadCopyAsync(EntryMerger::Gate gate = {});
    Task<SyncResult> ReadCopyAsync(const AsyncMutex::Turn& hold);

    /// Merges the entries of a downloaded copy into the open ones, and notes what it leaves owed.
    [[nodiscard]] Task<MergeOutcome> TakeInCopy(EntryStore copy, std::string etag,
                                                EntryMerger::Objects objects, EntryMerger::Gate gate = {});
    /// After a download found no copy: owed is whatever there is here.
    void NoteMissingCopy();
    /// Whether this device has merged a copy from the active target, so that a missing one has been deleted.
    [[nodiscard]] bool HasMergedCopy() const;

    /// `callback` is called after a read in the background has changed the open entries.
    void OnCopyMerged(std::function<void()> callback) { copy_merged_ = std::move(callback); }

    /// Waits for a running upload and then, if one is still pending, reads the target's copy, merges it into
    /// the open entries without removing anything for being absent, and uploads the stores as they are then
    /// in memory, unless the copy holds them all. Done, or `UploadFailed` with its cause. The upload stays
    /// pending after a failure, and when a save came meanwhile; it stays owed until a later read shows it
    /// arrived. A read that fails forgets the copy's validator.
    ///
    /// Nothing is uploaded over a copy that does not open or that belongs to another vault or account, nor
    /// in place of a copy that this device had merged and that has gone: the cause says which, and
    /// `PendingSync::Standstill` keeps the last three.
    ///
    /// The merge awaits `gate` before it lands.
    Task<SyncResult> UploadIfPendingAsync(EntryMerger::Gate gate = {});

    /// Makes an upload pending first.
    Task<SyncResult> MarkAndUploadAsync();

    /// Waits for a running upload. While the hold lives, further ones wait, and only the holder can upload.
    [[nodiscard]] Task<AsyncMutex::Turn> HoldUploads() { return upload_mutex_.Lock(); }
    /// Keeps `hold`, which `HoldUploads` gave, to its end.
    Task<SyncResult> UploadIfPendingAsync(AsyncMutex::Turn hold, EntryMerger::Gate gate = {});
    Task<SyncResult> MarkAndUploadAsync(const AsyncMutex::Turn& hold);

    /// For the holder of `HoldUploads`, once it has read the copy: uploads over it, whatever vault it holds.
    Task<SyncResult> ReplaceCopyAsync(const AsyncMutex::Turn& hold);

    [[nodiscard]] bool IsUploading() const { return upload_mutex_.IsLocked(); }

    /// Ends after the uploads that have been asked for so far.
    Task<> WaitForUploads();

private:
    Task<SyncResult> SignIn(SyncProvider* provider, bool interactive);
    Task<SyncResult> Download(bool interactive);
    Task<SyncResult> ReadCopy(EntryMerger::Gate gate);
    Task<SyncResult> Merge(FileRead read, EntryMerger::Gate gate);
    /// Keeps every upload back for a cause that `HoldsForGood`, and logs `why`.
    SyncResult HoldBack(SyncCause::Kind kind, const std::string& why);
    Task<SyncResult> UploadPending(EntryMerger::Gate gate);
    Task<SyncResult> Upload();
    /// The blob to upload, built on a worker; nothing when the versions that it would lose could not be
    /// backed up.
    Task<std::optional<VaultBlobResult>> BuildUpload(PackedStores snapshot);

    Scheduler& scheduler_;
    AppState& state_;
    PendingSync& pending_;
    EntryMerger& merger_;
    LocalVault& local_;
    SealedBlob& sealer_;
    const NetworkTime& time_;
    FileLog& log_;
    std::function<void()> bring_to_front_;
    std::function<void()> copy_merged_;
    CopyReader copies_;
    AsyncMutex upload_mutex_;
};

}  // namespace keyfold
