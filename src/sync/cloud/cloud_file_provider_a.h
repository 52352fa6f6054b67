#pragma once

#include "sync/cloud/cloud_file_service_a.h"

namespace keyfold {

/// Provider A's facade, which can also tell what it found and what it stored.
class CloudFileProviderA final : public ProviderFacade {
public:
    CloudFileProviderA(const CloudEnvironment& environment, const ProviderSettings& settings)
        : ProviderFacade(environment.scheduler, settings.display_name,
                         std::make_unique<CloudFileServiceA>(environment, settings)) {}

    Task<AsyncResult<CloudFileListA>> RefreshAccountAsync(bool interactive) {
        return Serialised([this, interactive] { return ServiceA().RefreshAccountAsync(interactive); });
    }

    Task<AsyncResult<CloudFileItemA>> UploadFileAsync(Bytes data, std::string name) {
        return Serialised(
            [this, name, data = std::move(data)] { return ServiceA().UploadFileAsync(name, data); });
    }

private:
    [[nodiscard]] CloudFileServiceA& ServiceA() const { return static_cast<CloudFileServiceA&>(Service()); }
};

}  // namespace keyfold
