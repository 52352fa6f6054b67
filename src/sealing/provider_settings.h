#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keyfold {

/// What identifies one cloud service. A member that a provider does not use stays empty.
struct ProviderSettings {
    /// False for a provider that the configuration does not describe; it has a display name only.
    [[nodiscard]] bool IsConfigured() const { return !authorize_url.empty(); }

    std::string display_name;

    std::string authorize_url;
    std::string token_url;
    /// A sends it with every sign-in; B and C only on the Android route.
    std::string scope;
    /// A protected string.
    std::string protected_client_id;
    /// A protected string. Optional for A, unused by B, needed by C.
    std::string protected_client_secret;
    /// B and C: the three ports to try for the redirect, in order.
    std::vector<std::uint16_t> loopback_ports;

    /// A and C: the base of the file resources.
    std::string api_url;
    /// A and C: the base of the upload resources. B: the upload endpoint.
    std::string upload_url;
    /// B.
    std::string download_url;
    /// B.
    std::string delete_url;

    /// A: the type text that marks an item as a folder.
    std::string folder_type;
    /// B: the name of the header that carries a call's arguments.
    std::string argument_header;
};

struct CloudSettings {
    ProviderSettings a{.display_name = "Provider A"};
    ProviderSettings b{.display_name = "Provider B"};
    ProviderSettings c{.display_name = "Provider C"};
};

}  // namespace keyfold
