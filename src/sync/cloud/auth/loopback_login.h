#pragma once

#include "platform/loopback_listener.h"
#include "sync/cloud/auth/login_credentials.h"
#include "sync/cloud/auth/oauth_config.h"
#include "sync/cloud/cloud_environment.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// Asks for the user's consent in their browser, which brings the authorisation code to a loopback port.
class LoopbackLogin {
public:
    LoopbackLogin(const CloudEnvironment& environment, const OAuthConfig& config,
                  LoginCredentials& credentials);

    /// On success, and only then, the credentials hold the code, the verifier and the redirect URI.
    Task<AsyncResult<bool>> RunAsync();

    /// The redirect URI, or nothing when no port can be had.
    [[nodiscard]] std::optional<std::string> StartListener();
    /// Frees the port. A run under way fails.
    void StopListener();

    /// A port that was free a moment ago. A run does not rely on that: it keeps the port that it is given.
    [[nodiscard]] std::optional<std::uint16_t> GetFreeLoopbackPort() const;

    /// The URL-safe alphabet of RFC 4648, without padding.
    [[nodiscard]] static std::string Base64Url(ByteView bytes);
    [[nodiscard]] static std::string RandomBase64Url(std::size_t byte_count);
    static void AddQueryParam(std::string& url, std::string_view key, std::string_view value);

private:
    /// What one run has sent to the browser or must keep from it.
    struct Attempt {
        std::string redirect_uri;
        std::string verifier;
        std::string state;
    };

    [[nodiscard]] std::string BuildAuthorizationUrl(const Attempt& attempt) const;
    AsyncResult<bool> Accept(const Attempt& attempt, const LoopbackListener::Query& redirect);

    const CloudEnvironment& environment_;
    const OAuthConfig& config_;
    LoginCredentials& credentials_;
    LoopbackListener listener_;
    int stops_ = 0;
};

}  // namespace keyfold
