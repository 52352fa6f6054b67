#pragma once

#include "vault/app_data_store.h"
#include "vault/entry_store.h"

namespace keyfold {

/// The two halves of a vault.
struct VaultStores {
    AppDataStore settings;
    EntryStore entries;

    /// No entries, and a default settings record.
    [[nodiscard]] static VaultStores Empty() {
        VaultStores stores;
        stores.settings.AddDefaultRecord();
        return stores;
    }
};

}  // namespace keyfold
