#pragma once

#include "vault/local/local_vault.h"
#include "vault/merge/entry_merger.h"

namespace keyfold {

/// Moves the entries to and from the sync target as a workbook. No operation throws.
class WorkbookTransfer {
public:
    WorkbookTransfer(Scheduler& scheduler, AppState& state, LocalVault& local, EntryMerger& merger,
                     FileLog& log);

    /// `Ok`, `NoSyncTarget`, `ExportFailed` or `ExportUploadFailed`.
    Task<VaultStatus> ExportSpreadsheetAsync();

    /// Downloads the workbook, merges it, sorts and saves the vault, and only then deletes the workbook. A
    /// workbook without a single entry row removes nothing: it fails with `ImportFailed` unless the vault is
    /// empty too.
    /// `Ok`, `NoSyncTarget`, `RemoteNotFound`, `ImportDownloadFailed`, `ImportFailed`, or `SaveFailed`, after
    /// which the merged entries are in memory alone. The counts are in `EntryMerger::Stats`.
    Task<VaultStatus> ImportSpreadsheetAsync();

private:
    [[nodiscard]] bool HasTarget();
    Task<VaultStatus> Export();
    Task<VaultStatus> Import();

    Scheduler& scheduler_;
    AppState& state_;
    LocalVault& local_;
    EntryMerger& merger_;
    FileLog& log_;
};

}  // namespace keyfold
