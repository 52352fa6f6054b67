#include "vault/vault_status.h"

namespace keyfold {

std::string_view NameOf(VaultStatus status) {
    switch (status) {
    case VaultStatus::Ok:
        return "Ok";
    case VaultStatus::NoData:
        return "NoData";
    case VaultStatus::ChecksumMismatch:
        return "ChecksumMismatch";
    case VaultStatus::ContainerUnreadable:
        return "ContainerUnreadable";
    case VaultStatus::DecompressFailed:
        return "DecompressFailed";
    case VaultStatus::PayloadUnreadable:
        return "PayloadUnreadable";
    case VaultStatus::SerializeFailed:
        return "SerializeFailed";
    case VaultStatus::CompressFailed:
        return "CompressFailed";
    case VaultStatus::SealFailed:
        return "SealFailed";
    case VaultStatus::ChecksumFailed:
        return "ChecksumFailed";
    case VaultStatus::LocalLoadFailed:
        return "LocalLoadFailed";
    case VaultStatus::SaveFailed:
        return "SaveFailed";
    case VaultStatus::DownloadFailed:
        return "DownloadFailed";
    case VaultStatus::UploadFailed:
        return "UploadFailed";
    case VaultStatus::SignInFailed:
        return "SignInFailed";
    case VaultStatus::NoSyncTarget:
        return "NoSyncTarget";
    case VaultStatus::ExportUploadFailed:
        return "ExportUploadFailed";
    case VaultStatus::ExportFailed:
        return "ExportFailed";
    case VaultStatus::ImportDownloadFailed:
        return "ImportDownloadFailed";
    case VaultStatus::RemoteNotFound:
        return "RemoteNotFound";
    case VaultStatus::ImportFailed:
        return "ImportFailed";
    case VaultStatus::VaultFull:
        return "VaultFull";
    case VaultStatus::SignOutFileKept:
        return "SignOutFileKept";
    }
    return "Unknown";
}

}  // namespace keyfold
