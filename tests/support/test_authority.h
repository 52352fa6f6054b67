#pragma once

#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

namespace keyfold {

/// The PEM files with which a server proves who it is.
struct ServerIdentity {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

/// A throw-away certificate authority. Its files last as long as it does.
class TestAuthority {
public:
    TestAuthority();
    ~TestAuthority();

    /// What a client must trust.
    [[nodiscard]] std::filesystem::path CaFile() const { return folder_ / "ca.pem"; }

    /// Good for 127.0.0.1 and localhost.
    [[nodiscard]] ServerIdentity Issue() const;
    /// From this authority, but for another host.
    [[nodiscard]] ServerIdentity IssueForWrongHost() const;
    /// For the right host, but from an authority that nobody trusts.
    [[nodiscard]] ServerIdentity IssueUntrusted() const;

private:
    class Party;

    TempFolder folder_;
    std::unique_ptr<Party> root_;
};

}  // namespace keyfold
