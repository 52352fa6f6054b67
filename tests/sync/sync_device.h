#pragma once

#include "tests/sync/target_rig.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {

/// A device with an open, empty vault whose sync target is that of `rig`, reached by the real provider.
/// It is not yet signed in.
class SyncDevice {
public:
    SyncDevice(TargetRig& rig, std::filesystem::path ca_file);
    ~SyncDevice();

    [[nodiscard]] VaultRig& Vault() { return vault_; }
    VaultServices* operator->() { return &vault_.Vault(); }
    [[nodiscard]] SyncProvider& Provider() { return vault_->state.GetProvider(rig_.Target()); }

    template <class T>
    T Await(Task<T> task) {
        return vault_.Await(std::move(task));
    }

    /// Does all that a user does to start using the target.
    [[nodiscard]] AsyncResult<bool> SignIn();

private:
    std::shared_ptr<SyncProvider> MakeProvider(SyncMode target, VaultRig& vault);
    ProviderSurroundings SurroundingsIn(VaultRig& vault);

    TargetRig& rig_;
    std::filesystem::path ca_file_;
    std::optional<HttpClient> http_;
    VaultRig vault_;
};

}  // namespace keyfold
