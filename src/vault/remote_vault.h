#pragma once

#include "platform/async_mutex.h"
#include "vault/app_state.h"
#include "vault/entry_merger.h"
#include "vault/file_log.h"
#include "vault/format/vault_format.h"
#include "vault/network_time.h"
#include "vault/pending_sync.h"

namespace keyfold {

/// Moves the vault to and from the sync target that the settings record names. No operation throws.
class RemoteVault {
public:
    /// `bring_to_front` raises the window, which a sign-in may have left behind the browser.
    RemoteVault(Scheduler& scheduler, AppState& state, PendingSync& pending, EntryMerger& merger,
                SealedBlob& sealer, const NetworkTime& time, FileLog& log,
                std::function<void()> bring_to_front);

    /// Waits for a running upload and then, if one is still pending, uploads the stores as they are in
    /// memory. `Ok` or `UploadFailed`. The upload stays pending after a failure, and when a save came
    /// meanwhile.
    ///
    /// While the target's copy is unread, the upload first downloads it and merges it in, removing nothing;
    /// it fails when that fails, or when the copy belongs to another vault.
    Task<VaultStatus> UploadIfPendingAsync();

    /// Makes an upload pending first.
    Task<VaultStatus> MarkAndUploadAsync();

    /// Waits for a running upload. While the hold lives, further ones wait, and only the holder can upload.
    [[nodiscard]] Task<AsyncMutex::Turn> HoldUploads() { return upload_mutex_.Lock(); }
    Task<VaultStatus> MarkAndUploadAsync(const AsyncMutex::Turn& hold);

    /// For the holder of `HoldUploads`: reads the target's copy, if it is unread, as an upload would first.
    /// `Ok` or `UploadFailed`.
    Task<VaultStatus> ReadCopyIfUnread(const AsyncMutex::Turn& hold);

    [[nodiscard]] bool IsUploading() const { return upload_mutex_.IsLocked(); }

    /// Ends after the uploads that have been asked for so far.
    Task<> WaitForUploads();

    /// Signs in to a target, which need not be the active one, and raises the window. `Ok` or `SignInFailed`.
    Task<VaultStatus> SignInAsync(SyncMode target, bool interactive);

    /// Downloads the remote copy into `PendingSync`, to be merged by the caller. `Ok`, `SignInFailed`,
    /// `RemoteNotFound`, `DecompressFailed` or `DownloadFailed`; the last also when a later download, a local
    /// load or a sign-out has overtaken this one.
    Task<VaultStatus> SyncDownloadAsync(bool interactive);
    Task<VaultStatus> DownloadRemoteAsync() { return SyncDownloadAsync(/*interactive=*/true); }

    /// `callback` is called after an upload has merged the target's copy into the open entries.
    void OnCopyMerged(std::function<void()> callback) { copy_merged_ = std::move(callback); }

    /// Moves this account's copy, if it still lies under the plain vault file name, to `name`, and gives its
    /// bytes. Another account's copy counts as not found.
    Task<AsyncResult<Bytes>> AdoptLegacyRemoteFileAsync(std::string name);

private:
    Task<VaultStatus> UploadPending();
    Task<VaultStatus> ReadCopyIfUnread();
    Task<VaultStatus> ReadCopy();
    Task<VaultStatus> SignIn(SyncProvider* provider, bool interactive);
    Task<VaultStatus> Upload();
    Task<VaultStatus> Download(bool interactive);
    Task<AsyncResult<Bytes>> Adopt(SyncProvider* provider, std::string account, std::string name);
    Task<VaultLoadResult> Load(Bytes blob);

    Scheduler& scheduler_;
    AppState& state_;
    PendingSync& pending_;
    EntryMerger& merger_;
    SealedBlob& sealer_;
    const NetworkTime& time_;
    FileLog& log_;
    std::function<void()> bring_to_front_;
    std::function<void()> copy_merged_;
    AsyncMutex upload_mutex_;
};

}  // namespace keyfold
