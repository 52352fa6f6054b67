#include "sync/cloud/cloud_file_service.h"

#include "vault/local/file_log.h"

namespace keyfold {

CloudFileService::CloudFileService(CloudEnvironment environment, OAuthDialect dialect,
                                   ProviderSettings settings)
    : environment_(std::move(environment)),
      config_(environment_.secure, std::move(dialect), std::move(settings)),
      credentials_(environment_.secure),
      session_(environment_.http, environment_.secure, config_, credentials_,
               [this](const TokenPair& tokens) { OnTokensChanged(tokens); }),
      launcher_(environment_, config_, credentials_, session_) {}

void CloudFileService::SetTokenCallback(SyncProvider::TokenCallback callback) {
    token_callback_ = std::move(callback);
}

void CloudFileService::SetTokens(std::string access, std::string refresh) {
    session_.SetTokens(std::move(access), std::move(refresh));
}

void CloudFileService::SignOut() {
    CancelSignIn();
    session_.ClearTokens();
}

Task<AsyncResult<bool>> CloudFileService::SignInAsync() {
    if (session_.IsSignedIn())
        co_return true;
    co_return co_await sign_in_.Join([this] { return launcher_.SignInAsync(); });
}

void CloudFileService::Log(const std::string& message) const {
    environment_.log.Write(config_.Settings().display_name + ": " + message);
}

Task<AsyncResult<bool>> CloudFileService::RefreshOrSignInAsync(bool interactive) {
    if (session_.IsSignedIn()) {
        const AsyncResult<bool> refresh = co_await session_.RefreshAsync();
        if (!interactive || !OAuthSession::IsRefusal(refresh))
            co_return refresh;
        session_.ClearTokens();
    }
    if (!interactive)
        co_return RequestError();
    co_return co_await SignInAsync();
}

void CloudFileService::CancelSignIn() {
    launcher_.Cancel();
    session_.DisownRequests();
}

void CloudFileService::OnTokensChanged(const TokenPair& tokens) const {
    if (token_callback_)
        token_callback_(tokens.access, tokens.refresh);
}

}  // namespace keyfold
