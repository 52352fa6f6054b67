/*
 * Joins a vault to one target rig and owns the HTTP client that the rig's provider works with.
 */
#include "tests/sync/sync_device.h"

namespace keyfold {

SyncDevice::SyncDevice(TargetRig& rig, std::filesystem::path ca_file)
    : rig_(rig),
      ca_file_(std::move(ca_file)),
      vault_([this](SyncMode target, VaultRig& vault) { return MakeProvider(target, vault); }) {
    vault_.Open(rig.Target());
}

SyncDevice::~SyncDevice() {
    // The client must go before the scheduler, which is the vault's.
    vault_.scheduler.Shutdown();
    http_.reset();
}

AsyncResult<bool> SyncDevice::SignIn() {
    // Relies on `http_`, which MakeProvider fills, so the vault must have asked for its provider
    // before this.
    rig_.Configure(SurroundingsIn(vault_));
    return Await(Provider().EnsureSignedInAsync(/*interactive=*/true));
}

std::shared_ptr<SyncProvider> SyncDevice::MakeProvider(SyncMode target, VaultRig& vault) {
    // The device knows a single target; for others the vault gets no provider.
    if (target != rig_.Target())
        return nullptr;
    // Comes before SurroundingsIn, which dereferences the client. A repeated call destroys the
    // earlier client and builds a new one.
    http_.emplace(vault.scheduler, ca_file_);
    return rig_.MakeProvider(SurroundingsIn(vault));
}

ProviderSurroundings SyncDevice::SurroundingsIn(VaultRig& vault) {
    return {.scheduler = vault.scheduler,
            .http = *http_,
            .blob = vault.sealer,
            .state = vault->state,
            .log = vault->log};
}

}  // namespace keyfold
