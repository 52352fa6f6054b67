#pragma once

#include <filesystem>
#include <string_view>

/// The names under which Keyfold is known, and the places where it keeps its files.
namespace keyfold::Product {

inline constexpr std::string_view kName = "keyfold";
inline constexpr std::string_view kCompany = "Keyfold";
/// Names the remote folder and the workbook's sheet.
inline constexpr std::string_view kIdentifier = "KeyfoldVault";
inline constexpr std::string_view kVaultFileName = "vault.dat";

[[nodiscard]] std::string_view Version();

/// `$XDG_CONFIG_HOME/keyfold`. It may not exist yet.
[[nodiscard]] std::filesystem::path ConfigFolder();

/// `$XDG_DATA_HOME/keyfold`. It may not exist yet.
[[nodiscard]] std::filesystem::path DataFolder();

}  // namespace keyfold::Product
