#pragma once

#include <string_view>

namespace keyfold {

/// How a vault operation ended: well, or at which stage it failed.
enum class VaultStatus {
    Ok = 0,

    // Reading a blob.
    NoData = 1,
    ChecksumMismatch = 2,
    ContainerUnreadable = 3,
    DecompressFailed = 4,
    PayloadUnreadable = 5,

    // Building a blob.
    SerializeFailed = 7,
    CompressFailed = 8,
    SealFailed = 9,
    ChecksumFailed = 10,

    // The operations.
    LocalLoadFailed = 11,
    SaveFailed = 12,
    DownloadFailed = 13,
    UploadFailed = 14,
    SignInFailed = 15,
    NoSyncTarget = 16,
    ExportUploadFailed = 17,
    ExportFailed = 18,
    ImportDownloadFailed = 19,
    RemoteNotFound = 20,
    ImportFailed = 21,
    /// A save or an import would leave more entries than a vault holds; nothing was written or changed.
    VaultFull = 22,
    /// Signing out went through, but kept its file, for that could not be backed up and deleted.
    SignOutFileKept = 23,
};

/// The name of the enumerator.
[[nodiscard]] std::string_view NameOf(VaultStatus status);

}  // namespace keyfold
