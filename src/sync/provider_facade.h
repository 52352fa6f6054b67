#pragma once

#include <exception>

#include "platform/async_mutex.h"
#include "vault/remote/sync_provider.h"

namespace keyfold {

/// What one sync target does behind its facade. A target without tokens leaves the first three as they are.
class FileService {
public:
    virtual ~FileService() = default;

    virtual void SetTokenCallback(SyncProvider::TokenCallback /*callback*/) {}
    virtual void SetTokens(std::string /*access*/, std::string /*refresh*/) {}
    virtual void SignOut() {}

    /// Signs in, or does whatever else must precede the file calls.
    virtual Task<AsyncResult<bool>> GetReadyAsync(bool interactive) = 0;
    virtual Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data) = 0;
    virtual Task<AsyncResult<Bytes>> DownloadAsync(std::string name) = 0;
    virtual Task<AsyncResult<bool>> DeleteAsync(std::string name) = 0;

    /// Only a service that learns validators need offer it.
    virtual Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string /*known_etag*/) {
        AsyncResult<Bytes> bytes = co_await DownloadAsync(std::move(name));
        if (!bytes.Succeeded())
            co_return bytes.Error();
        co_return FileRead{.data = std::move(bytes).Value()};
    }
};

/// Makes a file service keep the promises of a `SyncProvider`. Sign-ins, uploads and deletes take turns, in
/// the order of asking; all else passes straight through. An exception becomes a failed result.
class ProviderFacade : public SyncProvider {
public:
    ProviderFacade(Scheduler& scheduler, std::string kind, std::unique_ptr<FileService> service);

    [[nodiscard]] std::string_view Kind() const override { return kind_; }
    void SetTokenCallback(TokenCallback callback) override;
    void SetTokens(std::string access, std::string refresh) override;
    void SignOut() override;
    Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive) override;
    Task<AsyncResult<bool>> UploadAsync(Bytes data, std::string name) override;
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override;
    Task<AsyncResult<bool>> DeleteAsync(std::string name) override;
    Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string known_etag) override;

    /// Whether a call that takes turns is under way.
    [[nodiscard]] bool IsBusy() const { return turns_.IsLocked(); }

protected:
    [[nodiscard]] FileService& Service() const { return *service_; }

    /// Runs `call`, which gives a task of an `AsyncResult`, when its turn has come.
    template <class Call>
    std::invoke_result_t<Call&> Serialised(Call call) {
        const AsyncMutex::Turn turn = co_await turns_.Lock();
        co_return co_await Guarded(std::move(call));
    }

private:
    template <class Call>
    static std::invoke_result_t<Call&> Guarded(Call call) {
        try {
            co_return co_await call();
        } catch (const std::exception& error) {
            co_return ApiException{error.what()};
        }
    }

    std::string kind_;
    std::unique_ptr<FileService> service_;
    AsyncMutex turns_;
};

}  // namespace keyfold
