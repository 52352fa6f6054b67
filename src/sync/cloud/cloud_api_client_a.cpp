#include "sync/cloud/cloud_api_client_a.h"

#include "sync/cloud/auth/oauth_config.h"

namespace keyfold {
namespace {

constexpr const char* kDescription = "Kept by Keyfold";
constexpr const char* kRootFolderId = "root";
constexpr const char* kListedFields = "files(kind,mimeType,id,name,modifiedTime)";
constexpr std::size_t kPageSize = 1000;
constexpr const char* kNoFolder = "Keyfold's folder has not been found yet";

/// A value as it stands in a search expression.
std::string Quote(std::string_view value) {
    std::string quoted = "'";
    for (const char character : value) {
        if (character == '\\' || character == '\'')
            quoted += '\\';
        quoted += character;
    }
    return quoted + "'";
}

}  // namespace

std::optional<CloudFileItemA> CloudFileItemA::Read(const Json::Value& json) {
    const std::string id = Json::FindString(json, "id").value_or("");
    const std::optional<std::string> name = Json::FindString(json, "name");
    if (id.empty() || !name)
        return std::nullopt;
    return CloudFileItemA{id, *name, Json::FindString(json, "modifiedTime").value_or("")};
}

std::optional<CloudFileListA> CloudFileListA::Read(const Json::Value& json) {
    auto files = Rest::ReadArray<CloudFileItemA>(json, "files");
    if (!files)
        return std::nullopt;
    const bool is_full = files->size() >= kPageSize;
    return CloudFileListA{std::move(*files), is_full};
}

std::string UploadMetadataA::ToJson() const {
    Url::Pairs members = {{"description", Rest::JsonString(kDescription)}};
    if (!type.empty())
        members.emplace_back("mimeType", Rest::JsonString(type));
    if (!name.empty())
        members.emplace_back("name", Rest::JsonString(name));
    if (!parent.empty())
        members.emplace_back("parents", "[" + Rest::JsonString(parent) + "]");
    return Rest::JsonObject(members);
}

CloudApiClientA::CloudApiClientA(HttpClient& http, const OAuthConfig& config, const OAuthSession& session,
                                 LogWriter log)
    : http_(http), config_(config), session_(session), log_(std::move(log)) {}

void CloudApiClientA::ForgetFolder() {
    folder_.reset();
    folder_search_.Detach();
}

Task<AsyncResult<CloudFileListA>> CloudApiClientA::QueryFilesAsync(std::string query) {
    const std::string url =
        config_.GetApiBaseUrl() + "?" +
        BuildQueryString({{"q", query}, {"fields", kListedFields}, {"pageSize", std::to_string(kPageSize)}});
    co_return Rest::ReadReply<CloudFileListA>(
        co_await SendWithoutBody(Rest::NewCall(session_, "GET", url, HttpRequest::kShortTimeout)));
}

Task<AsyncResult<CloudFileListA>> CloudApiClientA::ListFolderAsync() {
    if (!folder_)
        co_return ApiException{kNoFolder};
    co_return co_await QueryFilesAsync(Quote(folder_->id) + " in parents and trashed = false");
}

Task<AsyncResult<CloudFileListA>> CloudApiClientA::FindAppFolderAsync(std::string folder_name) {
    return folder_search_.Join([&] { return FindOrCreateFolder(folder_name); });
}

Task<AsyncResult<CloudFileItemA>> CloudApiClientA::CreateMetadataOnlyAsync(std::string name) {
    return SendMultipart("POST", config_.GetUploadUrl(),
                         {config_.Settings().folder_type, std::move(name), kRootFolderId}, {});
}

Task<AsyncResult<CloudFileItemA>> CloudApiClientA::CreateMultipartAsync(std::string name,
                                                                        std::optional<Bytes> data) {
    if (!folder_)
        co_return ApiException{kNoFolder};
    const UploadMetadataA description{data ? "" : config_.Settings().folder_type, name, folder_->id};
    co_return co_await SendMultipart("POST", config_.GetUploadUrl(), description,
                                     std::move(data).value_or(Bytes()));
}

Task<AsyncResult<CloudFileItemA>> CloudApiClientA::UpdateMultipartAsync(std::string id,
                                                                        std::optional<Bytes> data,
                                                                        std::optional<std::string> name) {
    return SendMultipart("PATCH", config_.GetUploadUrl() + "/" + Url::Encode(id), {.name = name.value_or("")},
                         std::move(data).value_or(Bytes()));
}

Task<AsyncResult<Bytes>> CloudApiClientA::DownloadAsync(std::string id) {
    co_return ToResult(
        co_await SendWithoutBody(Rest::NewDownload(session_, "GET", FileUrl(id) + "?alt=media")));
}

Task<AsyncResult<bool>> CloudApiClientA::DeleteAsync(std::string id) {
    co_return ToBoolResult(ToResult(co_await SendWithoutBody(
        Rest::NewCall(session_, "DELETE", FileUrl(id) + "?", HttpRequest::kShortTimeout))));
}

Rest::MultipartBody CloudApiClientA::BuildMultipartBody(const UploadMetadataA& description, ByteView data) {
    const std::string boundary = Rest::GenerateBoundary();
    const std::string delimiter = "\r\n\r\n--" + boundary + "\r\n";
    Bytes content =
        ToBytes(delimiter + "Content-Type: application/json; charset=UTF-8\r\n\r\n" + description.ToJson() +
                delimiter + "Content-Type: application/octet-stream\r\n\r\n");
    Append(content, data);
    Append(content, AsBytes("\r\n--" + boundary + "--"));
    return {std::move(content), boundary};
}

Task<AsyncResult<CloudFileListA>> CloudApiClientA::FindOrCreateFolder(std::string folder_name) {
    const AsyncResult<CloudFileListA> found = co_await QueryFilesAsync(
        "name = " + Quote(folder_name) + " and mimeType = " + Quote(config_.Settings().folder_type) +
        " and trashed = false");
    if (!found.Succeeded()) {
        log_("folder search failed: " + found.ErrorMessage());
        co_return found;
    }

    const std::vector<CloudFileItemA>& matches = found.Value().files;
    if (!matches.empty()) {
        folder_ = matches.front();
        log_("folder " + folder_name + ": " + std::to_string(matches.size()) + " found, using " +
             folder_->id);
        if (matches.size() > 1) {
            for (const CloudFileItemA& match : matches)
                log_("folder " + match.id + " was modified " + match.modified);
        }
        co_return found;
    }

    log_("creating folder " + folder_name);
    const AsyncResult<CloudFileItemA> created = co_await CreateMetadataOnlyAsync(folder_name);
    if (!created.Succeeded()) {
        log_("folder creation failed: " + created.ErrorMessage());
        co_return created.Error();
    }
    folder_ = created.Value();
    log_("created folder " + folder_->id);
    co_return found;
}

Task<AsyncResult<CloudFileItemA>> CloudApiClientA::SendMultipart(std::string method, std::string url,
                                                                 UploadMetadataA description, Bytes data) {
    HttpRequest request =
        Rest::NewCall(session_, std::move(method), url + "?uploadType=multipart", HttpRequest::kLongTimeout);
    Rest::MultipartBody body = BuildMultipartBody(description, data);
    Rest::SetBody(request, "multipart/related; boundary=" + body.boundary, std::move(body.content));
    co_return Rest::ReadReply<CloudFileItemA>(co_await http_.Send(std::move(request)));
}

Task<HttpResponse> CloudApiClientA::SendWithoutBody(HttpRequest request) {
    request.headers.push_back({"Content-Type", OAuthConfig::GetContentType()});
    return http_.Send(std::move(request));
}

std::string CloudApiClientA::FileUrl(const std::string& id) const {
    return config_.GetApiBaseUrl() + "/" + Url::Encode(id);
}

}  // namespace keyfold
