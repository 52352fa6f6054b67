#pragma once

#include "vault/vault_services.h"

namespace keyfold {

/// Clears up a target that the vault has left.
class OldTarget {
public:
    OldTarget(VaultServices& vault, SealedBlob& sealer) : vault_(vault), sealer_(sealer) {}

    /// Deletes the workbook there, and the vault copy once it has been read and found to hold nothing that
    /// the open vault lacks. A failure is only logged, so the result is always `Ok`.
    Task<VaultStatus> DeleteRemoteFilesAsync(SyncMode target);

private:
    Task<VaultStatus> DeleteFiles(SyncMode target);
    /// Why the vault copy must stay, or nothing when it may go.
    Task<std::optional<std::string>> ReasonToKeep(SyncMode target, std::string name);
    void LogResult(const std::string& name, const AsyncResult<bool>& result);

    VaultServices& vault_;
    SealedBlob& sealer_;
};

}  // namespace keyfold
