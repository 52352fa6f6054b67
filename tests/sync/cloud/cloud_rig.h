#pragma once

#include <list>

#include "sealing/secure_config.h"
#include "tests/sync/cloud/cloud_stand_in.h"
#include "tests/sync/target_rig.h"

namespace keyfold {

/// Provider A, B or C on its stand-in.
class CloudRig final : public TargetRig {
public:
    CloudRig(SyncMode target, const TestAuthority& authority)
        : ca_file_(authority.CaFile()), stand_in_(target, authority.Issue()) {}

    [[nodiscard]] CloudStandIn& StandIn() { return stand_in_; }

    [[nodiscard]] SyncMode Target() const override { return stand_in_.Target(); }
    [[nodiscard]] std::shared_ptr<SyncProvider> MakeProvider(const ProviderSurroundings& device) override;
    [[nodiscard]] std::optional<Bytes> ReadStored(const std::string& name) override {
        return stand_in_.Read(name);
    }
    void Store(const std::string& name, ByteView content) override { stand_in_.Write(name, content); }
    void RevokeAccess() override;
    void SetOutOfOrder(bool out_of_order) override {
        // A default `Fault` fits every request and answers 503 until `Recover`, which also removes
        // faults injected by other means.
        out_of_order ? stand_in_.Inject({}) : stand_in_.Recover();
    }

private:
    std::filesystem::path ca_file_;
    CloudStandIn stand_in_;
    /// One for each provider that was made.
    std::list<SecureConfig> secure_configs_;
};

}  // namespace keyfold
