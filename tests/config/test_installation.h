#pragma once

#include "config/config_paths.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace keyfold {

/// An empty home, laid out as `XDG_CONFIG_HOME=<home>/config` and `XDG_DATA_HOME=<home>/data` lay it out.
struct TestInstallation {
    static void Write(const std::filesystem::path& file, std::string_view text) {
        Files::CreateFolder(file.parent_path());
        Files::WriteAtomically(file, AsBytes(text));
    }

    TempFolder home;
    ConfigPaths paths{.sealing_file = home / "config/keyfold/sealing.json",
                      .config_file = home / "config/keyfold/config.json",
                      .vault_file = home / "data/keyfold/vault.dat"};
};

}  // namespace keyfold
