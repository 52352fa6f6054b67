#pragma once

#include "tests/sync/folder/apache_peer.h"
#include "tests/sync/target_rig.h"

namespace keyfold {

/// Puts `account` into the settings record, as the user would.
void EnterAccount(SealedBlob& blob, AppState& state, const RemoteFolderAccount& account);

/// The remote folder on Apache.
class FolderRig final : public TargetRig {
public:
    explicit FolderRig(const TestAuthority& authority) : apache_(authority.Issue()) {}

    [[nodiscard]] SyncMode Target() const override { return SyncMode::TargetFolder; }
    [[nodiscard]] std::shared_ptr<SyncProvider> MakeProvider(const ProviderSurroundings& device) override;
    void Configure(const ProviderSurroundings& device) override;
    [[nodiscard]] std::optional<Bytes> ReadStored(const std::string& name) override {
        return apache_.Read(name);
    }
    void Store(const std::string& name, ByteView content) override { apache_.Write(name, content); }
    void RevokeAccess() override { apache_.SetUser(ApachePeer::kUser, "another password"); }
    void SetOutOfOrder(bool out_of_order) override { out_of_order ? apache_.Stop() : apache_.Start(); }

private:
    ApachePeer apache_;
};

}  // namespace keyfold
