#pragma once

#include "sync/cloud/auth/login_launcher.h"
#include "sync/cloud/auth/oauth_session.h"
#include "sync/provider_facade.h"

namespace keyfold {

/// The part of a file service that is the same for every cloud provider: signing in and out, and its tokens.
class CloudFileService : public FileService {
public:
    void SetTokenCallback(SyncProvider::TokenCallback callback) override;
    void SetTokens(std::string access, std::string refresh) override;
    /// Also ends a sign-in that is under way.
    void SignOut() override;

    /// Signs in through the browser, unless signed in already. Overlapping calls share one sign-in.
    Task<AsyncResult<bool>> SignInAsync();

    template <class T>
    [[nodiscard]] static bool IsUnauthorized(const AsyncResult<T>& result) {
        return result.ResponseCode() == HttpStatus::kUnauthorized;
    }

protected:
    CloudFileService(CloudEnvironment environment, OAuthDialect dialect, ProviderSettings settings);

    [[nodiscard]] const OAuthConfig& Config() const { return config_; }
    [[nodiscard]] OAuthSession& Session() { return session_; }

    /// Writes a line to the log, under the provider's name.
    void Log(const std::string& message) const;

    /// Refreshes the access token. With `interactive`, a refresh token that is missing or refused leads to
    /// the browser; a refresh that fails for any other reason never costs the tokens.
    Task<AsyncResult<bool>> RefreshOrSignInAsync(bool interactive);

    /// Runs `call`, which gives a task of an `AsyncResult`. After a 401 and a refresh, runs it once more.
    template <class Call>
    std::invoke_result_t<Call&> WithFreshToken(Call call) {
        auto result = co_await call();
        if (IsUnauthorized(result) && (co_await session_.RefreshAsync()).Succeeded())
            co_return co_await call();
        co_return result;
    }

    /// Ends a sign-in or a refresh that is under way, without touching the tokens.
    void CancelSignIn();

private:
    void OnTokensChanged(const TokenPair& tokens) const;

    CloudEnvironment environment_;
    OAuthConfig config_;
    LoginCredentials credentials_;
    OAuthSession session_;
    LoginLauncher launcher_;
    SingleFlight<AsyncResult<bool>> sign_in_;
    SyncProvider::TokenCallback token_callback_;
};

}  // namespace keyfold
