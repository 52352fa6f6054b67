#pragma once

#include <map>
#include <set>

#include "platform/promise.h"
#include "vault/app_record.h"
#include "vault/remote/sync_provider.h"

namespace keyfold {

/// A sync target in memory. Every call ends from the event loop, as a real one does.
class FakeSyncProvider final : public SyncProvider {
public:
    enum class Call { SignIn, Upload, Download, Delete };
    using RemoteFiles = std::map<std::string, Bytes>;

    explicit FakeSyncProvider(Scheduler& scheduler) : scheduler_(scheduler) {}

    [[nodiscard]] std::string_view Kind() const override { return "FakeSyncProvider"; }
    void SetTokenCallback(TokenCallback callback) override { token_callback_ = std::move(callback); }
    void SetTokens(std::string access, std::string refresh) override;
    void SignOut() override;
    Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive) override;
    Task<AsyncResult<bool>> UploadAsync(Bytes data, std::string name) override;
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override;
    Task<AsyncResult<bool>> DeleteAsync(std::string name) override;

    /// Takes new tokens and reports them, as after a refresh.
    void ChangeTokens(TokenPair changed);

    /// Calls of this kind stay open, without effect, until `Release`.
    void Hold(Call call) { holding_.insert(call); }
    void Release();
    [[nodiscard]] std::size_t HeldCalls() const { return held_.size(); }

    /// Give two devices' providers the same files to let them sync.
    std::shared_ptr<RemoteFiles> files = std::make_shared<RemoteFiles>();
    /// Calls of these kinds fail with HTTP 503.
    std::set<Call> failing;
    /// Calls of these kinds break the contract and throw.
    std::set<Call> throwing;
    /// "sign in", "sign in interactively", "sign out", "upload <name>", "download <name>", "delete <name>".
    std::vector<std::string> calls;
    TokenPair tokens;

private:
    /// Whether the call is to succeed.
    Task<bool> Begin(Call call, std::string description);

    Scheduler& scheduler_;
    TokenCallback token_callback_;
    std::set<Call> holding_;
    std::vector<Promise<>> held_;
};

}  // namespace keyfold
