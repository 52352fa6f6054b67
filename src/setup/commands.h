#pragma once

#include "config/config_paths.h"
#include "setup/options.h"

/// The commands of `keyfold-setup`. Each takes the arguments after its name and says on standard output what
/// it did. A failure is thrown, with one line for the user, and leaves every file as it was.
namespace keyfold::Commands {

void Init(const ConfigPaths& paths, Arguments arguments);
void Mail(const ConfigPaths& paths, Arguments arguments);
void Provider(const ConfigPaths& paths, Arguments arguments);

}  // namespace keyfold::Commands
