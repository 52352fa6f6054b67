#pragma once

#include "vault/local/backups.h"
#include "vault/remote/remote_vault.h"
#include "vault/workbook/workbook_transfer.h"

namespace keyfold {

/// One device's vault: its services, wired together. Shut the scheduler down before destroying it.
class VaultServices {
public:
    struct Setup {
        std::filesystem::path data_folder;
        /// First called by `Init`.
        AppState::ProviderFactory make_provider;
        /// Raises the window after a sign-in.
        std::function<void()> bring_to_front = [] {};
    };

    VaultServices(Scheduler& scheduler, SealedBlob& sealer, const NetworkTime& time, Setup setup);

    /// Makes the providers and prepares the data folder. Call it once, before any operation, and only when no
    /// other process uses the folder.
    void Init();

    /// Forgets every token and the sync target, in the file too, and then drops the stores; the entries stay
    /// in the file. After `SaveFailed` the stores stay in memory, signed out, as after any failed save. Else
    /// `SignOutFileKept` when all that went well but the sign-out file is still there, for it was not backed
    /// up and deleted.
    Task<VaultStatus> SignOutAll();

    [[nodiscard]] Scheduler& MainThreadContext() const { return scheduler_; }
    [[nodiscard]] Scheduler& GetContext() const { return scheduler_; }

    FileLog log;
    AppState state;
    PendingSync pending;
    Backups backups;
    VaultFile file;
    EntryMerger merger;
    LocalVault local;
    RemoteVault remote;
    WorkbookTransfer workbook;

private:
    Scheduler& scheduler_;
};

}  // namespace keyfold
