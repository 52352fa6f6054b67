#include "sync/folder/remote_folder_provider.h"

#include "sync/folder/remote_folder_client.h"

namespace keyfold {
namespace {

class RemoteFolderService final : public FileService {
public:
    RemoteFolderService(HttpClient& http, RemoteFolderCredentials credentials)
        : credentials_(credentials), client_(http, credentials) {}

    Task<AsyncResult<bool>> GetReadyAsync(bool /*interactive*/) override {
        if (!credentials_.IsConfigured())
            co_return AsyncResult<bool>::Fail("The remote folder is not configured");
        co_return co_await client_.EnsureFolderAsync();
    }

    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data) override {
        return client_.PutAsync(std::move(name), std::move(data));
    }

    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        return client_.GetAsync(std::move(name));
    }

    Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string known_etag) override {
        return client_.ReadIfChangedAsync(std::move(name), std::move(known_etag));
    }

    Task<AsyncResult<bool>> DeleteAsync(std::string name) override {
        return client_.DeleteAsync(std::move(name));
    }

private:
    RemoteFolderCredentials credentials_;
    RemoteFolderClient client_;
};

}  // namespace

RemoteFolderProvider::RemoteFolderProvider(Scheduler& scheduler, HttpClient& http,
                                           RemoteFolderCredentials credentials)
    : ProviderFacade(scheduler, "remote folder", std::make_unique<RemoteFolderService>(http, credentials)) {}

}  // namespace keyfold
