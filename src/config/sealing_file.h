#pragma once

#include "config/config_error.h"
#include "config/config_paths.h"
#include "sealing/sealing_tables.h"

/// `sealing.json`, without which the vault cannot be opened. Every failure is thrown as a `ConfigError`.
namespace keyfold::SealingFile {

/// The three optional tables take 64 KiB in Base64, and all else a few hundred bytes. A larger file is
/// damaged.
inline constexpr std::size_t kLargestFile = 96 << 10;

[[nodiscard]] SealingTables Load(const ConfigPaths& paths);

enum class Outcome { Created, Kept };

/// Draws the tables of a new installation. A sound file that is there is kept. A damaged one is a failure,
/// and so is a vault without its tables: new ones would never open it.
Outcome Initialise(const ConfigPaths& paths);

}  // namespace keyfold::SealingFile
