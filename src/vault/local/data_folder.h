#pragma once

#include <filesystem>
#include <string_view>

/// The folder of this device's files: the vault, and what this program keeps beside it.
namespace keyfold::DataFolder {

/// Whether `name` is one of the files that this program writes in the folder.
[[nodiscard]] bool IsOwnFile(std::string_view name);

/// Creates the folder, with any missing parent. False when that fails.
[[nodiscard]] bool Create(const std::filesystem::path& folder);

/// Removes what writes of this program's own files left behind when their process was killed, there and
/// beside what those files link to. Only while no other process uses the folder, and before any of those
/// writes.
void RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace keyfold::DataFolder
