#pragma once

#include <array>

#include "platform/url.h"
#include "sealing/provider_settings.h"
#include "sealing/sealed_blob.h"
#include "tests/support/peer_process.h"
#include "tests/support/test_authority.h"
#include "vault/app_record.h"

namespace keyfold {

/// A reply that the stand-in gives in place of its own.
struct Fault {
    static constexpr int kAlways = -1;

    /// A regular expression, searched for in a line such as `GET /api/files?q=…`. Empty fits every request.
    std::string pattern;
    int status = 503;
    std::string body;
    /// `whole`, `cut`, `endless`, `stalled` or `dropped`.
    std::string delivery = "whole";
    int times = kAlways;
    /// Sent as `Location`, unless empty.
    std::string location;
};

/// A strict imitation of provider A, B or C with one account, over real TLS. Every secret that it knows or
/// hands out contains `kSecretMark`. Its operations block, and run no event loop.
class CloudStandIn {
public:
    static constexpr const char* kSecretMark = "SECRET";

    CloudStandIn(SyncMode target, const ServerIdentity& identity);

    [[nodiscard]] static std::string LetterOf(SyncMode target);

    [[nodiscard]] SyncMode Target() const { return target_; }

    /// Describes this service in its member of `settings`, with the client's credentials sealed by `blob`.
    void Describe(CloudSettings& settings, SealedBlob& blob) const;

    /// A name is that of a file in Keyfold's folder, which is created when a file needs it.
    [[nodiscard]] std::optional<Bytes> Read(const std::string& name) const;
    void Write(const std::string& name, ByteView content);
    /// Adds a file even if its name is taken.
    void Add(const std::string& name, ByteView content, const std::string& modified);
    void Remove(const std::string& name);
    void RemoveFolder();

    /// The sorted names in Keyfold's folder, and in the account's root.
    [[nodiscard]] std::vector<std::string> Names() const;
    [[nodiscard]] std::vector<std::string> RootNames() const;

    void ExpireAccessTokens() { Command("expire-access"); }
    void RevokeRefreshTokens() { Command("revoke-refresh"); }

    void Inject(const Fault& fault);
    /// Removes every fault.
    void Recover() { Command("recover"); }

    /// The requests since the last call, each as its method and path: `POST /token`.
    std::vector<std::string> TakeRequests();

private:
    /// The reply; nothing when the item that it is about does not exist.
    std::optional<std::string> Command(const std::string& name, const Url::Pairs& arguments = {},
                                       ByteView body = {}) const;

    SyncMode target_;
    PeerProcess server_;
    std::string origin_;
    /// Never started: each only keeps a port for the redirect from parallel tests.
    std::array<PeerProcess, 3> redirect_ports_;
};

}  // namespace keyfold
