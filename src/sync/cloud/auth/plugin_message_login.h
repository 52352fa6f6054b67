#pragma once

#include "platform/message_receiver.h"
#include "platform/promise.h"
#include "sync/cloud/auth/login_credentials.h"
#include "sync/cloud/auth/oauth_dialect.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// A sign-in that an outside component carries out. It sends one text to the provider's named receiver:
/// `<code> <verifier> <redirect URI>`, or one that begins with `kErrorMarker`.
class PluginMessageLogin {
public:
    static constexpr std::string_view kErrorMarker = "ERROR";

    PluginMessageLogin(Scheduler& scheduler, MessageRouter& router, const OAuthDialect& dialect,
                       LoginCredentials& credentials);

    /// On success, and only then, the credentials hold the code, the verifier and the redirect URI.
    Task<AsyncResult<bool>> RunAsync();

    void OnAuthMessage(const std::string& text);

    /// Removes the receiver. A run under way ends with a result that is not set.
    void Cleanup() { Finish({}); }
    void Close() { Cleanup(); }

private:
    AsyncResult<bool> Accept(const std::string& text);
    void Finish(AsyncResult<bool> result);

    Scheduler& scheduler_;
    MessageRouter& router_;
    std::string receiver_name_;
    LoginCredentials& credentials_;
    std::optional<MessageReceiver> receiver_;
    std::optional<Promise<AsyncResult<bool>>> result_;
    Timer deadline_;
};

}  // namespace keyfold
