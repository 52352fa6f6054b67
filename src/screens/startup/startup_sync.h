#pragma once

#include <memory>
#include <optional>

#include "platform/async_mutex.h"
#include "vault/merge/entry_merger.h"
#include "vault/remote/sync_result.h"

namespace keyfold {

class VaultServices;
struct VaultStores;

/// What became of the remote copy after signing in.
struct Reconciliation {
    enum class Outcome {
        /// There is no copy.
        NothingToMerge,
        Merged,
        /// The copy is another account's, though it lies under this one's name. Nothing is uploaded over it
        /// until another sync target is chosen.
        OtherAccount,
        /// The copy that this device had merged has gone from the target. Nothing is uploaded until the user
        /// chooses the target again.
        CopyGone,
        /// The copy carries another vault identifier.
        ForeignVault,
        /// What would have been lost could not be backed up, so nothing has changed.
        Failed,
        /// The copy and the vault together hold more entries than a vault can, so nothing has changed.
        TooManyEntries,
    };

    Outcome outcome = Outcome::NothingToMerge;
    MergeStats stats;
    std::size_t local_count = 0;
    std::size_t remote_count = 0;
};

/// Brings the remote copy into the vault between one load and the entry into the vault: it downloads while
/// the user signs in, merges afterwards, and saves.
///
/// While it lives nothing is uploaded, for an upload would replace a copy that has not been merged yet.
class StartupSync {
public:
    /// An older download is repeated. The sign-in may have waited for hours, while other devices uploaded.
    static constexpr Duration kFreshFor = 10s;

    /// Starts the download, if the loaded vault has a sync target.
    explicit StartupSync(VaultServices& vault);

    /// How the download ended, done when none was needed. The task is done when there is nothing to wait
    /// for. One that has already failed is repeated: a machine that wakes is often locked before it is
    /// online.
    [[nodiscard]] Task<SyncResult> WaitForDownloadAsync();

    /// Uses the downloaded copy up. Uploads stay held until the merge has landed.
    [[nodiscard]] Task<Reconciliation> MergeRemote();

    /// Saves what the merge brought, and what is owed. The upload is pending when the copy lacks
    /// anything of this device's.
    [[nodiscard]] Task<VaultStatus> SaveAsync();

private:
    using SharedHold = std::shared_ptr<AsyncMutex::Turn>;

    static Task<SyncResult> Download(VaultServices* vault, SharedHold hold);
    /// Keeps `hold` until the merge has landed.
    static Task<Reconciliation> Merge(VaultServices* vault, VaultStatus downloaded, SharedHold hold);
    static Task<Reconciliation::Outcome> TakeIn(VaultServices* vault, const VaultStores& remote);
    void StartDownload();
    /// Only once the download has ended.
    [[nodiscard]] bool IsCopyKnown() const;

    VaultServices& vault_;
    /// Shared with the download, which may outlive this object.
    SharedHold upload_hold_ = std::make_shared<AsyncMutex::Turn>();
    std::optional<Task<SyncResult>> download_;
    Duration download_began_{};
};

}  // namespace keyfold
