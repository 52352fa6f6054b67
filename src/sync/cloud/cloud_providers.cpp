#include "sync/cloud/cloud_providers.h"

#include <stdexcept>

#include "sync/cloud/cloud_file_provider_a.h"
#include "sync/cloud/cloud_file_service_b.h"
#include "sync/cloud/cloud_file_service_c.h"

namespace keyfold {
namespace {

class UnconfiguredService final : public FileService {
public:
    explicit UnconfiguredService(const std::string& provider) : error_{provider + " is not configured"} {}

    Task<AsyncResult<bool>> GetReadyAsync(bool /*interactive*/) override { co_return error_; }
    Task<AsyncResult<bool>> UploadAsync(std::string /*name*/, Bytes /*data*/) override { co_return error_; }
    Task<AsyncResult<Bytes>> DownloadAsync(std::string /*name*/) override { co_return error_; }
    Task<AsyncResult<bool>> DeleteAsync(std::string /*name*/) override { co_return error_; }

private:
    ApiException error_;
};

}  // namespace

const ProviderSettings& SettingsOf(const CloudSettings& settings, SyncMode target) {
    switch (target) {
    case SyncMode::TargetA:
        return settings.a;
    case SyncMode::TargetB:
        return settings.b;
    case SyncMode::TargetC:
        return settings.c;
    default:
        throw std::invalid_argument("not a cloud provider");
    }
}

std::unique_ptr<SyncProvider> MakeCloudProvider(SyncMode target, const CloudSettings& settings,
                                                const CloudEnvironment& environment) {
    const ProviderSettings& own = SettingsOf(settings, target);
    const auto behind_facade = [&](std::unique_ptr<FileService> service) {
        return std::make_unique<ProviderFacade>(environment.scheduler, own.display_name, std::move(service));
    };
    if (!own.IsConfigured())
        return behind_facade(std::make_unique<UnconfiguredService>(own.display_name));
    if (target == SyncMode::TargetA)
        return std::make_unique<CloudFileProviderA>(environment, own);
    if (target == SyncMode::TargetB)
        return behind_facade(std::make_unique<CloudFileServiceB>(environment, own));
    return behind_facade(std::make_unique<CloudFileServiceC>(environment, own));
}

}  // namespace keyfold
