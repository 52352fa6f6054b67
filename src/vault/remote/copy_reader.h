#pragma once

#include "platform/scheduler.h"
#include "platform/task.h"
#include "vault/format/vault_format.h"
#include "vault/local/file_log.h"
#include "vault/merge/merge_backup.h"
#include "vault/network_time.h"
#include "vault/remote/sync_provider.h"

namespace keyfold {

/// Turns what the sync target holds into stores, on workers. No operation throws.
class CopyReader {
public:
    /// A copy as a read leaves it.
    struct Loaded {
        VaultLoadResult read;
        /// False when the versions that it holds of one entry could not be backed up before all but one
        /// went; it has no stores then.
        bool backed_up = true;
    };

    CopyReader(Scheduler& scheduler, SealedBlob& sealer, const MergeBackup& backup, const NetworkTime& time,
               FileLog& log);

    /// Loads a copy, settles it as a load of the vault file does, and keeps one version of each entry, once
    /// the others are backed up.
    Task<Loaded> Load(Bytes blob);

    /// Moves the copy of `account` on `provider`, if it still lies under the plain vault file name, to
    /// `name`, and gives its bytes. Another account's copy counts as not found, and so does any when
    /// `account` is empty.
    Task<AsyncResult<Bytes>> AdoptLegacy(SyncProvider* provider, std::string account, std::string name);

private:
    Scheduler& scheduler_;
    SealedBlob& sealer_;
    const MergeBackup& backup_;
    const NetworkTime& time_;
    FileLog& log_;
};

}  // namespace keyfold
