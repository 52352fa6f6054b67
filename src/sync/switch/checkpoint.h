#pragma once

#include "vault/app_state.h"
#include "vault/remote/pending_sync.h"

namespace keyfold {

/// Remembers the open vault and what is pending, and brings both back when it is destroyed uncommitted.
/// The tokens are not brought back: a provider may have renewed them meanwhile, which voids the old ones.
class Checkpoint {
public:
    /// The vault must be open. A downloaded copy that waits to be merged is taken away for the time being.
    Checkpoint(AppState& state, PendingSync& pending);
    Checkpoint(const Checkpoint&) = delete;
    Checkpoint& operator=(const Checkpoint&) = delete;
    ~Checkpoint();

    void Commit() { committed_ = true; }

private:
    AppState& state_;
    PendingSync& pending_;
    AppRecord record_;
    EntryList entries_;
    EntryList markers_;
    bool upload_pending_;
    OwedUpload owed_;
    std::optional<SyncCause> standstill_;
    std::string etag_;
    std::optional<VaultStores> downloaded_;
    bool committed_ = false;
};

}  // namespace keyfold
