#include "sync/cloud/auth/login_launcher.h"

#include "sync/cloud/auth/oauth_session.h"

namespace keyfold {

Task<AsyncResult<bool>> LoginLauncher::SignInAsync() {
    const std::string& provider = config_.Settings().display_name;
    if (config_.Dialect().needs_client_secret && !config_.HasClientCredentials())
        co_return ApiException{"The client id or secret of " + provider + " is not configured"};
    if (!config_.HasClientId())
        co_return ApiException{"The client id of " + provider + " is not configured"};

    const AsyncResult<bool> consent = co_await login_.RunAsync();
    if (!consent.Succeeded())
        co_return consent;
    co_return co_await session_.ExchangeCodeAsync();
}

}  // namespace keyfold
