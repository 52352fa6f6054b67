#pragma once

#include "platform/product.h"
#include "vault/app_record.h"

/// What an account's files are called on a sync target. `record` may be null.
namespace keyfold::VaultNames {

/// The names used without an account, and by older versions.
inline constexpr std::string_view kVaultFile = Product::kVaultFileName;
inline constexpr std::string_view kFallbackWorkbook = "vault.xlsx";

/// An account address as it is compared and hashed: trimmed, and in lower case whatever the language.
[[nodiscard]] std::string Normalize(std::string_view account);
/// The record's account address, normalised; empty without one.
[[nodiscard]] std::string AccountOf(const AppRecord* record);

/// Sixteen hexadecimal digits, or nothing when there is no account address.
[[nodiscard]] std::optional<std::string> GetUserHash(const AppRecord* record);

[[nodiscard]] std::string GetDataFileName(const AppRecord* record);

/// Names the active sync target and the copy there, for what this device owes it; empty without a target.
[[nodiscard]] std::string GetSyncTargetName(const AppRecord* record);
[[nodiscard]] std::string GetExportFileName(const AppRecord* record);

}  // namespace keyfold::VaultNames
