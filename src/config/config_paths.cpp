#include "config/config_paths.h"

#include <cstdlib>

#include "platform/product.h"

namespace keyfold {

ConfigPaths ConfigPaths::FromEnvironment() {
    const char* named = std::getenv("KEYFOLD_CONFIG");
    const bool is_named = named != nullptr && *named != '\0';
    return {
        .sealing_file = Product::ConfigFolder() / "sealing.json",
        .config_file = is_named ? std::filesystem::absolute(named) : Product::ConfigFolder() / "config.json",
        .config_file_is_named = is_named,
        .vault_file = Product::DataFolder() / Product::kVaultFileName};
}

}  // namespace keyfold
