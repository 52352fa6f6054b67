#include "vault/vault_stores.h"

#include "platform/worker.h"

namespace keyfold {

void FreeOnWorker(Scheduler& scheduler, std::optional<VaultStores> stores) {
    // Freed as the work itself, so that the worker is not free meanwhile.
    RunOnWorker(scheduler, [stores = std::move(stores)]() mutable { stores.reset(); });
}

}  // namespace keyfold
