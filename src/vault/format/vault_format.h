#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "sealing/compression_util.h"
#include "vault/vault_status.h"
#include "vault/vault_stores.h"

namespace keyfold {

class SealedBlob;

/// The blob when the status is `Ok`.
struct VaultBlobResult {
    VaultStatus status = VaultStatus::Ok;
    Bytes blob;
    /// What the failing stage said, when it threw. It holds no text of the vault.
    std::string reason;
};

/// The stores when the status is `Ok`.
struct VaultLoadResult {
    VaultStatus status = VaultStatus::Ok;
    std::optional<VaultStores> stores;
    /// What the failing stage said, when it threw. It holds no text of the vault.
    std::string reason;
};

/// A whole vault as one string of bytes, the same on disk and on a sync target: the payload, compressed,
/// sealed and followed by a checksum byte. Safe on any thread.
namespace VaultFormat {

/// What the largest payload that a load takes packs and seals to, with room to spare.
inline constexpr std::size_t kLargestBlob = CompressionUtil::kSizeLimit + CompressionUtil::kSizeLimit / 1024;

/// Renews the fillers and builds the blob, or names the stage that failed. Never throws.
[[nodiscard]] VaultBlobResult BuildSaveBlob(VaultStores stores, SealedBlob& sealer);

/// Reads a sealed or a legacy blob, or names the stage that failed. Never throws.
[[nodiscard]] VaultLoadResult Load(std::optional<ByteView> data, const SealedBlob& sealer);

/// Whether a load failed on damage to the data itself, which other tables would not mend: the checksum, the
/// compressed data or the stores. A container that does not open is more often sealed under other tables.
[[nodiscard]] constexpr bool IsDamage(VaultStatus status) {
    return status == VaultStatus::ChecksumMismatch || status == VaultStatus::DecompressFailed ||
           status == VaultStatus::PayloadUnreadable;
}

/// A failure as the log gives it: the status's name, then the reason if there is one.
[[nodiscard]] std::string Describe(VaultStatus status, std::string_view reason);

void AppendChecksum(Bytes& data);

/// When the last byte is the checksum of the others, strips it and returns true.
[[nodiscard]] bool VerifyChecksum(ByteView& data);

/// Strips the password from the end of a legacy container; nothing when it cannot be there.
[[nodiscard]] std::optional<std::string> TakeLegacyKey(ByteView& data);

}  // namespace VaultFormat
}  // namespace keyfold
