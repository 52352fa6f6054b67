#include "sync/provider_facade.h"

namespace keyfold {

ProviderFacade::ProviderFacade(Scheduler& scheduler, std::string kind, std::unique_ptr<FileService> service)
    : kind_(std::move(kind)), service_(std::move(service)), turns_(scheduler) {}

void ProviderFacade::SetTokenCallback(TokenCallback callback) {
    service_->SetTokenCallback(std::move(callback));
}

void ProviderFacade::SetTokens(std::string access, std::string refresh) {
    service_->SetTokens(std::move(access), std::move(refresh));
}

void ProviderFacade::SignOut() {
    service_->SignOut();
}

Task<AsyncResult<bool>> ProviderFacade::EnsureSignedInAsync(bool interactive) {
    return Serialised([this, interactive] { return service_->GetReadyAsync(interactive); });
}

Task<AsyncResult<bool>> ProviderFacade::UploadAsync(Bytes data, std::string name) {
    return Serialised([this, name = std::move(name), data = std::move(data)]() mutable {
        return service_->UploadAsync(name, std::move(data));
    });
}

Task<AsyncResult<Bytes>> ProviderFacade::DownloadAsync(std::string name) {
    return Guarded([this, name = std::move(name)] { return service_->DownloadAsync(name); });
}

Task<AsyncResult<FileRead>> ProviderFacade::ReadIfChangedAsync(std::string name, std::string known_etag) {
    return Guarded([this, name = std::move(name), known_etag = std::move(known_etag)] {
        return service_->ReadIfChangedAsync(name, known_etag);
    });
}

Task<AsyncResult<bool>> ProviderFacade::DeleteAsync(std::string name) {
    return Serialised([this, name = std::move(name)] { return service_->DeleteAsync(name); });
}

}  // namespace keyfold
