#pragma once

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

/// The stores, or nothing when `payload` is malformed or has no settings record.
[[nodiscard]] std::optional<VaultStores> DeserializeStores(ByteView payload);

}  // namespace keyfold::VaultFormat
