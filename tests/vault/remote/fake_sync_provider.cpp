#include "tests/vault/remote/fake_sync_provider.h"

#include <stdexcept>

namespace keyfold {
namespace {

WebRequestException Unavailable() {
    return {"service unavailable", 503};
}

}  // namespace

void FakeSyncProvider::SetTokens(std::string access, std::string refresh) {
    tokens = {std::move(access), std::move(refresh)};
}

void FakeSyncProvider::SignOut() {
    calls.emplace_back("sign out");
    ChangeTokens({});
}

void FakeSyncProvider::ChangeTokens(TokenPair changed) {
    tokens = std::move(changed);
    if (token_callback_)
        token_callback_(tokens.access, tokens.refresh);
}

Task<AsyncResult<bool>> FakeSyncProvider::EnsureSignedInAsync(bool interactive) {
    if (!co_await Begin(Call::SignIn, interactive ? "sign in interactively" : "sign in"))
        co_return Unavailable();
    co_return true;
}

Task<AsyncResult<bool>> FakeSyncProvider::UploadAsync(Bytes data, std::string name) {
    if (!co_await Begin(Call::Upload, "upload " + name))
        co_return Unavailable();
    (*files)[name] = std::move(data);
    co_return true;
}

Task<AsyncResult<Bytes>> FakeSyncProvider::DownloadAsync(std::string name) {
    if (!co_await Begin(Call::Download, "download " + name))
        co_return Unavailable();
    if (!files->contains(name))
        co_return ApiException{"there is no " + name, ApiErrorCode::NotFound};
    co_return files->at(name);
}

Task<AsyncResult<bool>> FakeSyncProvider::DeleteAsync(std::string name) {
    if (!co_await Begin(Call::Delete, "delete " + name))
        co_return Unavailable();
    files->erase(name);
    co_return true;
}

void FakeSyncProvider::Release() {
    holding_.clear();
    for (Promise<>& call : std::exchange(held_, {}))
        call.Resolve();
}

Task<bool> FakeSyncProvider::Begin(Call call, std::string description) {
    calls.push_back(std::move(description));
    Promise<> answer(scheduler_);
    const Task<> answered = answer.GetTask();
    if (holding_.contains(call))
        held_.push_back(std::move(answer));
    else
        answer.Resolve();
    co_await answered;

    if (throwing.contains(call))
        throw std::runtime_error("the provider broke down");
    co_return !failing.contains(call);
}

}  // namespace keyfold
