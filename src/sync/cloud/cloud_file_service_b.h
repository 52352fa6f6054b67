#pragma once

#include "sync/cloud/cloud_api_client_b.h"
#include "sync/cloud/cloud_file_service.h"

namespace keyfold {

/// Provider B's calls, each with one retry after a 401. It keeps nothing but its tokens.
class CloudFileServiceB final : public CloudFileService {
public:
    CloudFileServiceB(const CloudEnvironment& environment, ProviderSettings settings)
        : CloudFileService(environment, OAuthDialect::ProviderB(), std::move(settings)),
          client_(environment.http, Config(), Session()) {}

    void OnSetTokens(std::string access, std::string refresh) {
        SetTokens(std::move(access), std::move(refresh));
    }
    void OnSignOut() { SignOut(); }

    Task<AsyncResult<bool>> EnsureSignedInAsync() { return SignInAsync(); }
    Task<AsyncResult<bool>> EnsureTokenAsync(bool interactive) { return RefreshOrSignInAsync(interactive); }

    Task<AsyncResult<bool>> GetReadyAsync(bool interactive) override { return EnsureTokenAsync(interactive); }

    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data) override {
        return WithFreshToken(
            [this, name, data = std::move(data)] { return client_.UploadAsync(name, data); });
    }

    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        return WithFreshToken([this, name] { return client_.DownloadAsync(name); });
    }

    Task<AsyncResult<bool>> DeleteAsync(std::string name) override {
        return WithFreshToken([this, name] { return client_.DeleteAsync(name); });
    }

private:
    CloudApiClientB client_;
};

}  // namespace keyfold
