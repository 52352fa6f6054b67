#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_error.h"
#include "config/config_paths.h"
#include "config/provider_schema.h"
#include "sealing/mail_settings.h"
#include "sealing/provider_settings.h"

namespace keyfold {

/// What `config.json` says, with defaults for what it leaves out.
struct Config {
    EncipheredMailSettings mail;
    CloudSettings providers;
    /// Each `host` or `host:port`. The public pool by default; an empty list means that none is asked.
    std::vector<std::string> time_servers;
    /// One more trusted authority, or empty. The file names it absolutely or from its own folder.
    std::filesystem::path ca_file;
};

/// `config.json`. Every failure is thrown as a `ConfigError`.
namespace ConfigFile {

/// Far more than every member takes. A larger file is damaged.
inline constexpr std::size_t kLargestFile = 64 << 10;

[[nodiscard]] Config Load(const ConfigPaths& paths);

/// The two writers make the file when it is missing and keep every member that they do not set. They write
/// nothing unless the whole result loads.
void StoreMail(const ConfigPaths& paths, const EncipheredMailSettings& mail);

/// An empty optional field keeps its stored value; the client secret is always replaced.
void StoreProvider(const ConfigPaths& paths, const ProviderSchema::Provider& provider,
                   const ProviderSettings& settings);

}  // namespace ConfigFile
}  // namespace keyfold
