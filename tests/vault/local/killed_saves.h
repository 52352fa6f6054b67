#pragma once

#include "tests/vault/sample_entries.h"
#include "vault/vault_stores.h"

namespace keyfold {

/// What `save_until_killed` writes: every save differs from the one before, in size too. The version is the
/// settings' character key, so that a load tells which save it found.
[[nodiscard]] inline VaultStores KilledSaveVersion(int version) {
    VaultStores stores = VaultStores::Empty();
    stores.settings.Current().character_key = version;
    stores.entries.entries = SampleEntries(1 + version % 9, version);
    return stores;
}

}  // namespace keyfold
