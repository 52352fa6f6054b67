#pragma once

#include "platform/http_client.h"
#include "sync/cloud/auth/cloud_tokens.h"
#include "sync/cloud/auth/login_credentials.h"
#include "sync/cloud/auth/oauth_config.h"
#include "sync/cloud/single_flight.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// Holds one provider's tokens, and gets new ones from its token endpoint. A request that fails changes
/// nothing, and neither does a reply that arrives after the tokens were cleared or replaced.
class OAuthSession {
public:
    /// Receives the protected pair.
    using TokensChanged = std::function<void(const TokenPair&)>;

    OAuthSession(HttpClient& http, const SecureConfig& secure, const OAuthConfig& config,
                 const LoginCredentials& credentials, TokensChanged on_changed);

    /// Trades the code of the last sign-in for tokens.
    Task<AsyncResult<bool>> ExchangeCodeAsync();

    /// Gets a new access token. Overlapping calls share one request. Without a refresh token it fails at
    /// once, giving no reason.
    Task<AsyncResult<bool>> RefreshAsync();

    /// Whether a refresh failed because the token is no longer good, rather than through a passing trouble.
    [[nodiscard]] static bool IsRefusal(const AsyncResult<bool>& refresh);

    /// Takes back a protected pair. This is the one change that is not reported.
    void SetTokens(std::string access, std::string refresh);
    void SetAccessToken(std::string_view token);
    void ClearTokens();

    /// The replies to the requests under way will be dropped.
    void DisownRequests();

    [[nodiscard]] std::string GetAccessToken() const { return tokens_ ? tokens_->GetAccessToken() : ""; }
    [[nodiscard]] std::string GetRefreshToken() const { return tokens_ ? tokens_->GetRefreshToken() : ""; }

    [[nodiscard]] bool HasRefreshToken() const { return !GetRefreshToken().empty(); }
    [[nodiscard]] bool IsSignedIn() const { return HasRefreshToken(); }
    /// Whether tokens were ever set or received.
    [[nodiscard]] bool HasTokenRecord() const { return tokens_.has_value(); }

private:
    Task<AsyncResult<bool>> RunRefresh();
    [[nodiscard]] HttpRequest BuildRequest(const OAuthDialect::Parameters& form, std::string grant_type,
                                           Duration timeout) const;
    Task<AsyncResult<TokenResponse>> RequestTokens(HttpRequest request);
    void ReportTokens() const;

    HttpClient& http_;
    const SecureConfig& secure_;
    const OAuthConfig& config_;
    const LoginCredentials& credentials_;
    TokensChanged on_changed_;
    std::optional<CloudTokens> tokens_;
    SingleFlight<AsyncResult<bool>> refresh_;
    /// A reply counts only in the epoch in which it was asked for.
    int epoch_ = 0;
};

}  // namespace keyfold
