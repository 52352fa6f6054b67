#include "sync/cloud/cloud_file_service_a.h"

#include "vault/app_state.h"
#include "vault/timestamp.h"

namespace keyfold {
namespace {

constexpr int kLastDownloadAttempt = 1;

bool IsNewer(const CloudFileItemA& item, const CloudFileItemA& other) {
    const std::optional<Timestamp> time = ParseTimestamp(item.modified);
    const std::optional<Timestamp> other_time = ParseTimestamp(other.modified);
    return time && other_time && *time > *other_time;
}

std::string Label(const std::string& name, const std::string& id) {
    return name + " (" + id + ")";
}

}  // namespace

CloudFileServiceA::CloudFileServiceA(const CloudEnvironment& environment, ProviderSettings settings)
    : CloudFileService(environment, OAuthDialect::ProviderA(), std::move(settings)),
      client_(environment.http, Config(), Session(), [this](const std::string& message) { Log(message); }) {}

void CloudFileServiceA::SignOut() {
    CancelSignIn();
    if (Session().HasTokenRecord())
        Session().ClearTokens();
    file_cache_.reset();
    client_.ForgetFolder();
}

Task<AsyncResult<bool>> CloudFileServiceA::GetReadyAsync(bool interactive) {
    co_return ToBoolResult(co_await RefreshAccountAsync(interactive));
}

Task<AsyncResult<bool>> CloudFileServiceA::UploadAsync(std::string name, Bytes data) {
    co_return ToBoolResult(co_await UploadFileAsync(std::move(name), std::move(data)));
}

Task<AsyncResult<bool>> CloudFileServiceA::EnsureSignedInAsync(bool interactive) {
    if (!interactive && !Session().IsSignedIn())
        co_return RequestError();
    co_return co_await SignInAsync();
}

Task<AsyncResult<bool>> CloudFileServiceA::EnsureTokenAsync() {
    if (const AsyncResult<bool> sign_in = co_await SignInAsync(); !sign_in.Succeeded())
        co_return sign_in;
    co_return co_await Session().RefreshAsync();
}

Task<AsyncResult<CloudFileListA>> CloudFileServiceA::RefreshAccountAsync(bool interactive) {
    const AsyncResult<CloudFileListA> found = co_await FindFolder(interactive);
    // Signed out meanwhile, `EnsureTokenAsync` would open a browser that nobody asked for.
    if (!IsAuthError(found) || !Session().IsSignedIn())
        co_return found;

    const AsyncResult<bool> refresh = co_await EnsureTokenAsync();
    if (OAuthSession::IsRefusal(refresh))
        SignOut();
    else if (!refresh.Succeeded())
        co_return refresh.Error();
    co_return co_await FindFolder(interactive);
}

Task<AsyncResult<CloudFileListA>> CloudFileServiceA::RefreshFileListAsync() {
    if (!client_.Folder() && !(co_await RefreshAccountAsync(/*interactive=*/true)).Succeeded())
        co_return RequestError();

    const std::string folder_id = FolderId();
    const AsyncResult<CloudFileListA> listing =
        co_await WithFreshToken([this] { return client_.ListFolderAsync(); });
    if (!listing.Succeeded()) {
        Log("listing failed: " + DescribeError(listing.Error()));
        co_return listing;
    }
    if (FolderId() != folder_id)
        co_return ApiException{"The folder changed while it was being listed"};
    FillCache(listing.Value().files);
    cache_is_partial_ = listing.Value().is_partial;
    co_return listing;
}

Task<AsyncResult<CloudFileListA>> CloudFileServiceA::EnsureFileListAsync() {
    if (file_cache_)
        co_return CloudFileListA();
    co_return co_await RefreshFileListAsync();
}

Task<AsyncResult<Bytes>> CloudFileServiceA::DownloadFileAsync(std::string name, int attempt) {
    if (attempt > kLastDownloadAttempt)
        co_return RequestError();
    if (attempt == kLastDownloadAttempt) {
        // A folder that was replaced lists as empty, and the file would pass for missing.
        const auto find_folder = [this] { return FindFolder(/*interactive=*/false); };
        if (!(co_await WithFreshToken(find_folder)).Succeeded())
            co_return RequestError();
    }
    if (!(co_await EnsureFileListAsync()).Succeeded())
        co_return RequestError();

    if (const std::optional<std::string> id = CachedId(name)) {
        AsyncResult<Bytes> content = co_await WithFreshToken([&] { return client_.DownloadAsync(*id); });
        if (content.Succeeded()) {
            Log("downloaded " + Label(name, *id) + ", " + std::to_string(content.Value().size()) + " bytes");
            co_return content;
        }
        Log("download of " + Label(name, *id) + " failed: " + DescribeError(content.Error()));
    } else if (attempt == kLastDownloadAttempt) {
        if (cache_is_partial_)
            co_return Rest::TooManyItems(name);
        Log("there is no " + name + " to download");
        co_return NotFoundError(name);
    }
    file_cache_.reset();
    co_return co_await DownloadFileAsync(std::move(name), attempt + 1);
}

Task<AsyncResult<CloudFileItemA>> CloudFileServiceA::CreateFileAsync(std::string name, Bytes data) {
    if (!(co_await EnsureFileListAsync()).Succeeded() || file_cache_->contains(name))
        co_return RequestError();

    if (cache_is_partial_) {
        file_cache_.reset();
        co_return Rest::TooManyItems(name);
    }
    file_cache_->emplace(name, std::nullopt);
    const AsyncResult<CloudFileItemA> created =
        co_await WithFreshToken([&] { return client_.CreateMultipartAsync(name, data); });
    if (created.Succeeded()) {
        Log("created " + Label(name, created.Value().id));
        Cache(name, created.Value());
    } else {
        Log("creation of " + name + " failed: " + DescribeError(created.Error()));
        // The file may exist although its reply was lost; only a new listing keeps a retry from doubling it.
        file_cache_.reset();
    }
    co_return created;
}

Task<AsyncResult<CloudFileItemA>> CloudFileServiceA::UploadFileAsync(std::string name, Bytes data) {
    if (!(co_await EnsureFileListAsync()).Succeeded())
        co_return RequestError();

    if (const std::optional<std::string> id = CachedId(name)) {
        const AsyncResult<CloudFileItemA> updated =
            co_await WithFreshToken([&] { return client_.UpdateMultipartAsync(*id, data, std::nullopt); });
        if (updated.Succeeded()) {
            Log("uploaded " + Label(name, *id));
            Cache(name, updated.Value());
            co_return updated;
        }
        if (!IsNotFound(updated)) {
            Log("upload of " + Label(name, *id) + " failed: " + DescribeError(updated.Error()));
            co_return updated;
        }
        Log(Label(name, *id) + " is gone and is created again");
        RemoveCached(name);
    }
    co_return co_await CreateFileAsync(std::move(name), std::move(data));
}

Task<AsyncResult<bool>> CloudFileServiceA::DeleteFileAsync(std::string name) {
    const std::optional<std::string> id =
        (co_await EnsureFileListAsync()).Succeeded() ? CachedId(name) : std::nullopt;
    if (!id)
        co_return RequestError();

    const AsyncResult<bool> deleted = co_await WithFreshToken([&] { return client_.DeleteAsync(*id); });
    if (deleted.Succeeded()) {
        Log("deleted " + name);
        RemoveCached(name);
    } else {
        Log("deletion of " + name + " failed: " + DescribeError(deleted.Error()));
    }
    co_return deleted;
}

Task<AsyncResult<CloudFileItemA>> CloudFileServiceA::UpdateFileAsync(std::string old_name,
                                                                     std::string new_name) {
    const std::optional<std::string> id =
        (co_await EnsureFileListAsync()).Succeeded() ? CachedId(old_name) : std::nullopt;
    if (!id)
        co_return RequestError();

    const AsyncResult<CloudFileItemA> renamed =
        co_await WithFreshToken([&] { return client_.UpdateMultipartAsync(*id, std::nullopt, new_name); });
    if (renamed.Succeeded()) {
        RemoveCached(old_name);
        Cache(new_name, renamed.Value());
    }
    co_return renamed;
}

void CloudFileServiceA::RemoveCached(const std::string& name) {
    if (file_cache_)
        file_cache_->erase(name);
}

std::string CloudFileServiceA::DescribeError(const RequestError& error) {
    if (const auto* failure = std::get_if<WebRequestException>(&error))
        return "[" + std::to_string(failure->response_code) + "] " + failure->message;
    const auto* failure = std::get_if<ApiException>(&error);
    return failure != nullptr && !failure->message.empty() ? failure->message : "no reason given";
}

Task<AsyncResult<CloudFileListA>> CloudFileServiceA::FindFolder(bool interactive) {
    if (const AsyncResult<bool> sign_in = co_await EnsureSignedInAsync(interactive); !sign_in.Succeeded()) {
        Log("not signed in: " + DescribeError(sign_in.Error()));
        co_return RequestError();
    }

    const std::string old_id = FolderId();
    const AsyncResult<CloudFileListA> found =
        co_await client_.FindAppFolderAsync(std::string(AppState::kRemoteFolderName));
    if (found.Succeeded() && FolderId() != old_id) {
        Log("folder changed from " + (old_id.empty() ? "none" : old_id) + " to " + FolderId());
        file_cache_.reset();
    }
    co_return found;
}

void CloudFileServiceA::FillCache(const std::vector<CloudFileItemA>& files) {
    file_cache_.emplace();
    for (CloudFileItemA file : files) {
        const auto [entry, is_new] = file_cache_->emplace(file.name, file);
        if (is_new)
            continue;
        CloudFileItemA& kept = *entry->second;
        if (IsNewer(file, kept))
            std::swap(file, kept);
        Log("two files are named " + file.name + ": using " + kept.id + ", ignoring " + file.id);
    }

    std::string names;
    for (const auto& [name, item] : *file_cache_)
        names.append(names.empty() ? "" : ", ").append(name);
    Log("listed " + std::to_string(files.size()) + " items: " + names);
}

void CloudFileServiceA::Cache(const std::string& name, const CloudFileItemA& item) {
    if (file_cache_)
        (*file_cache_)[name] = item;
}

std::optional<std::string> CloudFileServiceA::CachedId(const std::string& name) const {
    if (!file_cache_ || !file_cache_->contains(name) || !file_cache_->at(name))
        return std::nullopt;
    return file_cache_->at(name)->id;
}

}  // namespace keyfold
