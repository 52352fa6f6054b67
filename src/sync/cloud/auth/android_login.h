#pragma once

#include "platform/promise.h"
#include "sync/cloud/auth/android_login_proxy.h"
#include "sync/cloud/auth/login_credentials.h"
#include "sync/cloud/auth/oauth_config.h"
#include "vault/remote/async_result.h"

namespace keyfold {

/// A sign-in that the Java side of an Android application carries out.
class AndroidLogin {
public:
    AndroidLogin(Scheduler& scheduler, JavaBridge& bridge, const OAuthConfig& config,
                 LoginCredentials& credentials);
    AndroidLogin(const AndroidLogin&) = delete;
    AndroidLogin& operator=(const AndroidLogin&) = delete;
    ~AndroidLogin();

    /// On success, and only then, the credentials hold the code, the verifier and the redirect URI.
    /// The task ends with a `JavaError` when the bridge fails or is unavailable.
    Task<AsyncResult<bool>> RunAsync();

    /// Stops listening to the Java side. A run under way fails.
    void ClearReferences();

private:
    struct Run;

    void StartOnJavaSide(const std::shared_ptr<AndroidLoginProxy>& proxy);
    [[nodiscard]] JavaReference ToJavaString(std::string_view text) { return bridge_.NewString(text); }
    /// Runs on Java's thread.
    void PostResult(std::weak_ptr<Run> run, AndroidLoginResult result);
    void OnResult(const AndroidLoginResult& result);
    void Finish(AsyncResult<bool> result);

    Scheduler& scheduler_;
    JavaBridge& bridge_;
    const OAuthConfig& config_;
    LoginCredentials& credentials_;
    std::shared_ptr<Run> run_;
};

}  // namespace keyfold
