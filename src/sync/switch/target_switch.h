#pragma once

#include "sync/folder/remote_folder_credentials.h"
#include "sync/switch/old_target.h"

namespace keyfold {

enum class SwitchResult {
    Switched,
    /// Switched, and the entries of the new target's copy were merged in.
    Merged,
    /// The vault is there already, or is not open, or another switch is running.
    NotStarted,
    TransferFailed,
    CopyDamaged,
    OtherAccount,
    WriteFailed,
    /// The copy and the open vault together hold more entries than a vault can.
    TooManyEntries,
};

/// Moves the vault from one sync target to another, whole or not at all: it signs in, downloads the new
/// target's copy, merges it without removing anything, uploads, saves, and only then clears up the old
/// target.
///
/// Nobody else uploads or saves meanwhile; those who ask wait for the end. After a failure the vault is as it
/// was, in memory and on disk. Whatever has reached the new target stays there. No operation throws.
class TargetSwitch {
public:
    TargetSwitch(VaultServices& vault, SealedBlob& sealer);

    [[nodiscard]] SyncMode GetStoredMode() const;
    [[nodiscard]] const RemoteFolderCredentials& Folder() const { return folder_; }
    [[nodiscard]] bool IsRunning() const { return running_.IsLocked(); }
    /// Why the latest switch ended in `TransferFailed`: the cause of the exchange that failed, or `Fault`
    /// when something here broke it off.
    [[nodiscard]] const SyncCause& FailureCause() const { return failure_cause_; }
    /// Whether the stored target's copy, which this device had merged, has gone, so that only choosing the
    /// target again brings the vault back there.
    [[nodiscard]] bool CanChooseAgain() const {
        const std::optional<SyncCause>& standstill = vault_.pending.Standstill();
        return standstill && standstill->kind == SyncCause::Kind::CopyGone;
    }

    /// Leaving for no target signs out of the cloud providers, and so does a failure in coming from none.
    /// The stored target can be chosen again once its copy has gone, which merges and uploads anew.
    Task<SwitchResult> SwitchTo(SyncMode mode);

    /// Whether `account` gives the active remote folder another address or user, which takes `MoveFolder`.
    [[nodiscard]] bool IsMove(const RemoteFolderAccount& account) const;

    /// A switch to the folder of `account`. It deletes nothing, for both addresses may name one place.
    Task<SwitchResult> MoveFolder(RemoteFolderAccount account);

    /// Puts `account` into the record, unless that is a move. True when it has changed the record. While a
    /// switch runs, the latest account waits for its end and is then put and saved, if it is no move then.
    bool StoreFolderAccount(const RemoteFolderAccount& account);

    /// Draws a new vault identifier, saves and uploads it. After `SaveFailed` or `UploadFailed` the old one
    /// is back.
    Task<VaultStatus> RenewVaultId();

private:
    struct Plan {
        SyncMode mode = SyncMode::TargetNone;
        std::optional<RemoteFolderAccount> account;
    };

    /// What keeps the others from uploading and saving.
    struct Holds {
        AsyncMutex::Turn uploads;
        AsyncMutex::Turn saves;
    };

    Task<SwitchResult> Run(Plan plan);
    Task<SwitchResult> Transact(Plan plan, const Holds* holds);
    Task<SwitchResult> TakeInCopy();
    Task<SyncResult> UploadAfterSwitchAsync(const Holds* holds);
    Task<SyncResult> SignInAsync(SyncMode mode);
    void StoreModeFlags(SyncMode mode);
    void SignOutAll();
    bool PutFolderAccount(const RemoteFolderAccount& account);
    void PutHeldFolderAccount();

    VaultServices& vault_;
    RemoteFolderCredentials folder_;
    OldTarget old_target_;
    AsyncMutex running_;
    std::optional<RemoteFolderAccount> held_account_;
    SyncCause failure_cause_;
};

}  // namespace keyfold
