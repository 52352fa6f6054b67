#pragma once

#include "platform/async_mutex.h"
#include "vault/app_state.h"
#include "vault/local/vault_file.h"
#include "vault/merge/merge_backup.h"
#include "vault/network_time.h"
#include "vault/remote/pending_sync.h"

namespace keyfold {

/// Loads and saves the open vault. The work is done on workers and reaches the disk in the order of asking.
/// A save writes the stores as they were when it was asked for. No operation throws.
///
/// A changed refresh token is written at once and by itself: nothing else in memory goes along with it.
///
/// Of versions that share an identifier, as a file of an earlier version may hold, a load and a save keep
/// one, once `backup` holds the others. Until it does, they keep them all, and a save fails.
class LocalVault {
public:
    LocalVault(Scheduler& scheduler, AppState& state, PendingSync& pending, VaultFile& file,
               const NetworkTime& time, const MergeBackup& backup);
    LocalVault(const LocalVault&) = delete;
    LocalVault& operator=(const LocalVault&) = delete;

    /// Fills the stores from the file, and hands the providers their tokens. A missing file is first made of
    /// the open stores, or else of empty ones. Any downloaded copy is forgotten. Stores that are ahead of the
    /// file are not reloaded over.
    ///
    /// On `LocalLoadFailed` the stores that were open stay, or else there are empty ones.
    Task<VaultStatus> LoadLocalAsync();
    /// Where the latest load kept the vault file that it did not take in; nothing when it took it in, or
    /// could not keep it at once.
    [[nodiscard]] const std::optional<std::filesystem::path>& KeptAside() const { return kept_aside_; }
    /// At which stage the latest load failed: `LocalLoadFailed` for the file, or the stage of reading the
    /// blob. `Ok` after a load that took the file in.
    [[nodiscard]] VaultStatus LoadFailure() const { return load_failure_; }

    /// `Ok` or `SaveFailed`. Makes the upload owed, in the owed-upload file before the vault file, and on
    /// success pending.
    Task<VaultStatus> SaveAsync();

    /// Like `SaveAsync`, but raises no upload.
    Task<VaultStatus> SaveLocallyAsync();

    /// Replaces the vault by an empty one, in memory and on disk.
    Task<VaultStatus> SaveNow();

    /// Writes what is owed to the sync target as it is now, in its turn with the saves, unless the file says
    /// that already. Every save writes it too.
    Task<> WriteOwedAsync();

    /// For a change that takes several steps and may yet be undone. While the hold lives, loads and saves
    /// wait, and then meet the stores as the change has left them. Only the holder can save meanwhile.
    [[nodiscard]] Task<AsyncMutex::Turn> HoldSaves() { return hold_.Lock(); }
    Task<VaultStatus> SaveLocallyAsync(const AsyncMutex::Turn& hold);

    [[nodiscard]] bool IsSaving() const { return writes_under_way_ > 0; }

    /// Ends after any hold, when nothing is being written or waiting to be.
    Task<> WaitForSaves();
    /// The same, and if the latest save has failed, tries once more: `Ok` or `SaveFailed`. That raises an
    /// upload only if a failed save would have.
    Task<VaultStatus> FinishSaves();

    /// Whether the latest save failed, so that memory holds what the file lacks.
    [[nodiscard]] bool HasUnsavedChanges() const { return save_failed_; }

private:
    Task<VaultStatus> Save(bool raises_upload);
    /// Counts as a save under way for a load that ends meanwhile.
    Task<std::optional<PackedStores>> TakeSnapshot();
    Task<VaultStatus> Write(std::optional<PackedStores> snapshot, bool raises_upload);
    Task<> SaveTokens();
    void ClearDirtyIfSaved(AppRecord saved);
    void NoteOwedWritten(OwedUpload owed, bool written);

    Scheduler& scheduler_;
    AppState& state_;
    PendingSync& pending_;
    VaultFile& file_;
    const NetworkTime& time_;
    MergeBackup backup_;
    AsyncMutex hold_;
    AsyncMutex file_mutex_;
    int writes_under_way_ = 0;
    int snapshots_under_way_ = 0;
    /// What the owed-upload file holds, as far as this knows.
    std::optional<OwedUpload> written_owed_;
    std::optional<std::filesystem::path> kept_aside_;
    VaultStatus load_failure_ = VaultStatus::Ok;
    bool save_failed_ = false;
    bool upload_owed_ = false;
};

}  // namespace keyfold
