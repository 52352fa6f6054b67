#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/http_client.h"
#include "platform/virtual_scheduler.h"
#include "sealing/sealed_blob.h"
#include "tests/support/test_authority.h"
#include "vault/app_state.h"
#include "vault/local/file_log.h"

namespace keyfold {

/// What a device lends to its provider. All of it outlives the provider's use.
struct ProviderSurroundings {
    VirtualScheduler& scheduler;
    HttpClient& http;
    SealedBlob& blob;
    AppState& state;
    FileLog& log;
};

/// One sync target with its running server, as the contract suite drives it. Several devices may use it, all
/// as the same user. A name is that of a file in Keyfold's folder on the server.
class TargetRig {
public:
    virtual ~TargetRig() = default;

    [[nodiscard]] virtual SyncMode Target() const = 0;

    /// The real provider, not yet signed in. The rig plays the user who consents to an interactive sign-in.
    [[nodiscard]] virtual std::shared_ptr<SyncProvider> MakeProvider(const ProviderSurroundings& device) = 0;

    /// Enters into the settings record whatever the user must type before an interactive sign-in can succeed.
    virtual void Configure(const ProviderSurroundings& /*device*/) {}

    /// These two reach the server's storage behind the provider's back.
    [[nodiscard]] virtual std::optional<Bytes> ReadStored(const std::string& name) = 0;
    virtual void Store(const std::string& name, ByteView content) = 0;

    /// From now on the server refuses the credentials that the devices hold, and does not renew them.
    virtual void RevokeAccess() = 0;

    /// While it is out of order, the server fails every request of a provider. It keeps its files.
    virtual void SetOutOfOrder(bool out_of_order) = 0;
};

/// A parameter of the contract suite.
struct TargetKind {
    std::string name;
    /// Starts the server, with a certificate of the authority that the devices trust.
    std::function<std::unique_ptr<TargetRig>(const TestAuthority&)> make_rig;

    friend void PrintTo(const TargetKind& kind, std::ostream* out) { *out << kind.name; }
};

}  // namespace keyfold
