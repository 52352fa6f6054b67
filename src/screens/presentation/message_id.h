#pragma once

#include "vault/vault_status.h"

namespace keyfold {

/// The messages. A comment names the arguments that one takes.
enum class MessageId {
    ConfirmDelete = 0,
    CodeNotSent = 1,
    /// The name of the status of the stage that failed.
    RemoteCopyUnusable = 2,
    /// Why the sync failed.
    StartupSyncFailed = 3,
    LocalFileFailed = 4,
    TransferFailed = 5,
    RemoteCopyDamaged = 6,
    NoSyncTarget = 7,
    WorkbookNotFound = 8,
    WorkbookUnreadable = 9,
    WorkbookNotBuilt = 10,
    ConfirmExport = 11,
    ExportFinished = 12,
    ConfirmImport = 13,
    /// How many entries were added, updated and removed.
    ImportFinished = 14,
    /// How many entries were added, updated and removed.
    RemoteMerged = 15,
    ConfirmOverwrite = 16,
    ImportOrOverwrite = 17,
    /// How many entries there are here and in the remote copy.
    RemoteMuchSmaller = 18,
    AlreadyUpToDate = 19,
    ConfirmSignOut = 20,
    ConfirmNewVaultId = 21,
    VaultIdRenewed = 22,
    ForeignVault = 23,
    ForeignAccount = 24,
    ConfirmWeakPassword = 25,
    AutoLocked = 26,
    ExternalUnlockFailed = 27,
    ConnectionSucceeded = 28,
    /// The reason.
    ConnectionFailed = 29,
    VaultFull = 30,
    ImportOverfills = 31,
    SyncOverfills = 32,
    /// Where the vault file that did not load was kept.
    VaultKeptAside = 33,
    /// Where the damaged vault file was kept.
    VaultDamaged = 34,
    /// The new address of the folder, why it did not work, and the address that stays.
    FolderNotMoved = 35,
    /// A sign-out kept its file, whose backup could not be written.
    SignOutFileKept = 36,
};

/// What a failed save tells the user.
[[nodiscard]] constexpr MessageId SaveFailureMessage(VaultStatus status) {
    return status == VaultStatus::VaultFull ? MessageId::VaultFull : MessageId::LocalFileFailed;
}

/// What a sign-out that did not end well tells the user.
[[nodiscard]] constexpr MessageId SignOutFailureMessage(VaultStatus status) {
    return status == VaultStatus::SignOutFileKept ? MessageId::SignOutFileKept : MessageId::LocalFileFailed;
}

/// Of two options the first is the action and the second the way back. An only option counts as the second.
enum class MessageChoice { First = 0, Second = 1 };

}  // namespace keyfold
