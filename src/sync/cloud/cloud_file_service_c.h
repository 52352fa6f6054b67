#pragma once

#include "sync/cloud/cloud_api_client_c.h"
#include "sync/cloud/cloud_file_service.h"
#include "vault/app_state.h"

namespace keyfold {

/// Provider C's calls. After a 401 anywhere in one, the whole of it is tried once more.
class CloudFileServiceC final : public CloudFileService {
public:
    CloudFileServiceC(const CloudEnvironment& environment, ProviderSettings settings)
        : CloudFileService(environment, OAuthDialect::ProviderC(), std::move(settings)),
          client_(environment.http, Config(), Session()) {}

    void SignOut() override {
        CloudFileService::SignOut();
        client_.ForgetFolder();
    }

    Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive) {
        return RefreshOrSignInAsync(interactive);
    }

    Task<AsyncResult<bool>> GetReadyAsync(bool interactive) override {
        return EnsureSignedInAsync(interactive);
    }

    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data) override {
        return WithFreshToken(
            [this, name, data = std::move(data)] { return client_.UploadAsync(Folder(), name, data); });
    }

    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        return WithFreshToken([this, name] { return client_.DownloadAsync(Folder(), name); });
    }

    Task<AsyncResult<bool>> DeleteAsync(std::string name) override {
        return WithFreshToken([this, name] { return client_.DeleteAsync(Folder(), name); });
    }

private:
    [[nodiscard]] static std::string Folder() { return std::string(AppState::kRemoteFolderName); }

    CloudApiClientC client_;
};

}  // namespace keyfold
