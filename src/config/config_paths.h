#pragma once

#include <filesystem>

namespace keyfold {

/// Where one installation keeps its configuration.
struct ConfigPaths {
    /// The user's own, with `KEYFOLD_CONFIG` in place of `config.json` when it is set.
    [[nodiscard]] static ConfigPaths FromEnvironment();

    std::filesystem::path sealing_file;
    std::filesystem::path config_file;
    /// A file that the user has named must exist; the usual one need not.
    bool config_file_is_named = false;
    /// Never read here: its presence tells a new installation from one that has lost its tables.
    std::filesystem::path vault_file;
};

}  // namespace keyfold
