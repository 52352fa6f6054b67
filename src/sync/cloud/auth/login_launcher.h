#pragma once

#include "sync/cloud/auth/loopback_login.h"

namespace keyfold {

class OAuthSession;

/// The whole interactive sign-in: the user's consent in the browser, then the code exchange.
class LoginLauncher {
public:
    LoginLauncher(const CloudEnvironment& environment, const OAuthConfig& config,
                  LoginCredentials& credentials, OAuthSession& session)
        : config_(config), session_(session), login_(environment, config, credentials) {}

    /// Opens no browser unless the client's credentials are configured.
    Task<AsyncResult<bool>> SignInAsync();

    /// A sign-in that still waits for the browser fails.
    void Cancel() { login_.StopListener(); }

private:
    const OAuthConfig& config_;
    OAuthSession& session_;
    LoopbackLogin login_;
};

}  // namespace keyfold
