#include "sync/cloud/cloud_api_client_c.h"

#include <algorithm>

#include "sync/cloud/auth/oauth_config.h"

namespace keyfold {
namespace {

constexpr const char* kRootFolderId = "0";
constexpr std::string_view kFolderType = "folder";
constexpr std::string_view kFileType = "file";

std::string CreateRequest(const std::string& name, const std::string& parent_id) {
    return Rest::JsonObject({{"name", Rest::JsonString(name)},
                             {"parent", Rest::JsonObject({{"id", Rest::JsonString(parent_id)}})}});
}

std::string FilePath(const std::string& id) {
    return "/files/" + Url::Encode(id);
}

}  // namespace

std::optional<CloudFileItemC> CloudFileItemC::Read(const Json::Value& json) {
    const std::optional<std::string> type = Json::FindString(json, "type");
    const std::optional<std::string> name = Json::FindString(json, "name");
    const std::string id = Json::FindString(json, "id").value_or("");
    if (!type || !name || id.empty())
        return std::nullopt;
    return CloudFileItemC{*type, id, *name};
}

std::optional<CloudFileListC> CloudFileListC::Read(const Json::Value& json) {
    auto entries = Rest::ReadArray<CloudFileItemC>(json, "entries");
    if (!entries)
        return std::nullopt;
    const Json::Value* total = Json::Find(json, "total_count");
    const bool is_partial = total != nullptr && total->IsUint64() && total->GetUint64() > entries->size();
    return CloudFileListC{std::move(*entries), is_partial};
}

void CloudApiClientC::ForgetFolder() {
    folder_id_.clear();
    folder_search_.Detach();
}

Task<AsyncResult<std::string>> CloudApiClientC::GetFolderIdAsync(std::string folder_name) {
    if (!folder_id_.empty())
        co_return folder_id_;
    co_return co_await folder_search_.Join([&] { return FindOrCreateFolder(folder_name); });
}

Task<AsyncResult<std::string>> CloudApiClientC::CreateFolderAsync(std::string name) {
    HttpRequest request =
        Rest::NewCall(session_, "POST", config_.GetApiBaseUrl() + "/folders", HttpRequest::kShortTimeout);
    Rest::SetBody(request, MediaType::kJson, ToBytes(CreateRequest(name, kRootFolderId)));
    const auto folder = Rest::ReadReply<CloudFileItemC>(co_await http_.Send(std::move(request)));
    if (!folder.Succeeded())
        co_return folder.Error();
    co_return folder.Value().id;
}

Task<AsyncResult<CloudFileListC>> CloudApiClientC::ListAsync(std::string folder_id) {
    const std::string url = config_.GetApiBaseUrl() + "/folders/" + Url::Encode(folder_id) +
                            "/items?limit=1000&fields=type,id,name";
    co_return Rest::ReadReply<CloudFileListC>(
        co_await http_.Send(Rest::NewCall(session_, "GET", url, HttpRequest::kShortTimeout)));
}

Task<AsyncResult<std::string>> CloudApiClientC::FindFileIdAsync(std::string name) {
    const AsyncResult<CloudFileListC> listing = co_await ListAsync(folder_id_);
    if (listing.ResponseCode() == HttpStatus::kNotFound)
        folder_id_.clear();
    if (!listing.Succeeded())
        co_return listing.Error();
    if (const CloudFileItemC* file = FindInList(listing.Value(), kFileType, name))
        co_return file->id;
    if (listing.Value().is_partial)
        co_return Rest::TooManyItems(name);
    co_return std::string();
}

Task<AsyncResult<bool>> CloudApiClientC::DeleteAsync(std::string folder_name, std::string name) {
    const AsyncResult<std::string> url = co_await ExistingFileUrl(folder_name, name);
    if (!url.Succeeded())
        co_return url.Error();
    co_return ToBoolResult(ToFileResult(
        co_await http_.Send(Rest::NewCall(session_, "DELETE", url.Value(), HttpRequest::kShortTimeout))));
}

Task<AsyncResult<Bytes>> CloudApiClientC::DownloadAsync(std::string folder_name, std::string name) {
    const AsyncResult<std::string> url = co_await ExistingFileUrl(folder_name, name);
    if (!url.Succeeded())
        co_return url.Error();
    co_return ToFileResult(co_await http_.Send(Rest::NewDownload(session_, "GET", url.Value() + "/content")));
}

Task<AsyncResult<bool>> CloudApiClientC::UploadAsync(std::string folder_name, std::string name, Bytes data) {
    const AsyncResult<std::string> id = co_await Locate(folder_name, name);
    if (!id.Succeeded())
        co_return id.Error();

    const bool is_new = id.Value().empty();
    const std::string url = config_.GetUploadUrl() + (is_new ? "/files" : FilePath(id.Value())) + "/content";
    HttpRequest request = Rest::NewCall(session_, "POST", url, HttpRequest::kLongTimeout);
    Rest::MultipartBody body = BuildMultipartBody(name, data, is_new);
    Rest::SetBody(request, "multipart/form-data; boundary=" + body.boundary, std::move(body.content));
    co_return ToBoolResult(ToFileResult(co_await http_.Send(std::move(request))));
}

const CloudFileItemC* CloudApiClientC::FindInList(const CloudFileListC& list, std::string_view type,
                                                  std::string_view name) {
    const auto found = std::ranges::find_if(
        list.entries, [&](const CloudFileItemC& entry) { return entry.type == type && entry.name == name; });
    return found != list.entries.end() ? &*found : nullptr;
}

Rest::MultipartBody CloudApiClientC::BuildMultipartBody(const std::string& name, ByteView data,
                                                        bool with_metadata) const {
    const std::string boundary = Rest::GenerateBoundary();
    const std::string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=";
    Bytes content;
    if (with_metadata)
        Append(content, AsBytes(part + "\"attributes\"\r\n\r\n" + CreateRequest(name, folder_id_) + "\r\n"));
    Append(content, AsBytes(part + "\"file\"; filename=\"" + Url::Encode(name) +
                            "\"\r\nContent-Type: application/octet-stream\r\n\r\n"));
    Append(content, data);
    Append(content, AsBytes("\r\n--" + boundary + "--"));
    return {std::move(content), boundary};
}

Task<AsyncResult<std::string>> CloudApiClientC::FindOrCreateFolder(std::string folder_name) {
    const AsyncResult<CloudFileListC> root = co_await ListAsync(kRootFolderId);
    if (!root.Succeeded())
        co_return root.Error();
    const CloudFileItemC* folder = FindInList(root.Value(), kFolderType, folder_name);
    // The folder may be among the items that the listing left out; a second one would split the vault.
    if (folder == nullptr && root.Value().is_partial)
        co_return Rest::TooManyItems(folder_name);
    const AsyncResult<std::string> id =
        folder != nullptr ? folder->id : co_await CreateFolderAsync(folder_name);
    if (id.Succeeded())
        folder_id_ = id.Value();
    co_return id;
}

Task<AsyncResult<std::string>> CloudApiClientC::Locate(std::string folder_name, std::string name) {
    if (!folder_id_.empty()) {
        const AsyncResult<std::string> id = co_await FindFileIdAsync(name);
        if (id.ResponseCode() != HttpStatus::kNotFound)
            co_return id;
    }
    if (const AsyncResult<std::string> folder = co_await GetFolderIdAsync(folder_name); !folder.Succeeded())
        co_return folder;
    co_return co_await FindFileIdAsync(name);
}

Task<AsyncResult<std::string>> CloudApiClientC::ExistingFileUrl(std::string folder_name, std::string name) {
    const AsyncResult<std::string> id = co_await Locate(folder_name, name);
    if (!id.Succeeded())
        co_return id;
    if (id.Value().empty())
        co_return NotFoundError(name);
    co_return config_.GetApiBaseUrl() + FilePath(id.Value());
}

}  // namespace keyfold
