#pragma once

#include "sync/cloud/rest.h"

namespace keyfold {

class OAuthConfig;

/// Provider B's REST interface, in which a file is addressed by its path in Keyfold's folder.
class CloudApiClientB {
public:
    CloudApiClientB(HttpClient& http, const OAuthConfig& config, const OAuthSession& session)
        : http_(http), config_(config), session_(session) {}

    Task<AsyncResult<bool>> DeleteAsync(std::string name);
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name);
    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data);

    /// The error of a request that failed. Only a 409 that speaks of a missing path is `NotFound`.
    [[nodiscard]] static RequestError ToException(HttpResponse response);

private:
    Task<AsyncResult<Bytes>> Send(HttpRequest request);

    HttpClient& http_;
    const OAuthConfig& config_;
    const OAuthSession& session_;
};

}  // namespace keyfold
