#pragma once

#include "platform/bytes.h"
#include "vault/vault_status.h"
#include "vault/vault_stores.h"

namespace keyfold {

class SealedBlob;

/// The blob when the status is `Ok`.
struct VaultBlobResult {
    VaultStatus status = VaultStatus::Ok;
    Bytes blob;
    /// Why it failed, when that is known; fit for the log.
    std::string reason;
};

/// The stores when the status is `Ok`.
struct VaultLoadResult {
    VaultStatus status = VaultStatus::Ok;
    std::optional<VaultStores> stores;
};

/// A whole vault as one string of bytes, the same on disk and on a sync target: the payload, compressed,
/// sealed and followed by a checksum byte. Safe on any thread.
namespace VaultFormat {

/// Renews the fillers and builds the blob, or names the stage that failed. Never throws.
[[nodiscard]] VaultBlobResult BuildSaveBlob(VaultStores stores, SealedBlob& sealer);

/// Reads a sealed or a legacy blob, or names the stage that failed. Never throws.
[[nodiscard]] VaultLoadResult Load(std::optional<ByteView> data, const SealedBlob& sealer);

void AppendChecksum(Bytes& data);

/// When the last byte is the checksum of the others, strips it and returns true.
[[nodiscard]] bool VerifyChecksum(ByteView& data);

/// Strips the password from the end of a legacy container; nothing when it cannot be there.
[[nodiscard]] std::optional<std::string> TakeLegacyKey(ByteView& data);

}  // namespace VaultFormat
}  // namespace keyfold
