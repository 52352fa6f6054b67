#pragma once

#include <optional>
#include <utility>

#include "vault/app_data_store.h"
#include "vault/entry_pack.h"
#include "vault/entry_store.h"

namespace keyfold {

class Scheduler;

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

/// Stores whose entries are still packed, so that the worker that writes them out unpacks them too.
struct PackedStores {
    VaultStores stores;
    EntryPack entries;

    [[nodiscard]] AppRecord& Record() { return stores.settings.Current(); }
    /// The stores whole. The pack is freed here too, on the worker, and not with the work.
    [[nodiscard]] VaultStores Unpack() && {
        stores.entries.entries = std::exchange(entries, {}).Unpack();
        return std::move(stores);
    }
};

/// Frees stores that were let go on a worker: a large vault takes a while, which would hold up the main
/// thread.
void FreeOnWorker(Scheduler& scheduler, std::optional<VaultStores> stores);

}  // namespace keyfold
