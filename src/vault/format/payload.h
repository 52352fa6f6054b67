#pragma once

#include <functional>

#include "platform/bytes.h"
#include "vault/vault_stores.h"

/// The innermost layer of a vault blob: the entry store's JSON and the settings store's JSON, each wrapped as
/// a string record, and then six bytes that hold the two lengths. Safe on any thread.
namespace keyfold::VaultFormat {

/// One string in the MS-NRBF serialisation format.
[[nodiscard]] Bytes FormatString(std::string_view text);

/// The text inside such a record, or nothing when `record` is anything else.
[[nodiscard]] std::optional<std::string_view> ParseString(ByteView record);

/// Throws `std::length_error` when a store is too large to be read back.
[[nodiscard]] Bytes SerializeStores(const VaultStores& stores);
/// The same payload, gzipped while it is being written. Throws as `SerializeStores` does, and `SealingError`
/// where `CompressionUtil::Compress` would.
[[nodiscard]] Bytes CompressStores(const VaultStores& stores);

/// The stores, or nothing when `payload` is malformed or has no settings record.
[[nodiscard]] std::optional<VaultStores> DeserializeStores(ByteView payload);

/// Hands out a payload a piece at a time, each valid until the next call; an empty piece ends it.
using PayloadPieces = std::function<ByteView()>;

/// The same from a payload that is read as it is unpacked, so that its text is never whole in memory.
[[nodiscard]] std::optional<VaultStores> DeserializeStores(const PayloadPieces& payload);

}  // namespace keyfold::VaultFormat
