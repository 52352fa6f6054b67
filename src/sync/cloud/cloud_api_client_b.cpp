#include "sync/cloud/cloud_api_client_b.h"

#include "sync/cloud/auth/oauth_config.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

constexpr std::string_view kMissingPathMarker = "not_found";

std::string JsonPath(const std::string& name) {
    return Rest::JsonString("/" + std::string(AppState::kRemoteFolderName) + "/" + name);
}

std::string PathArguments(const std::string& name) {
    return Rest::JsonObject({{"path", JsonPath(name)}});
}

std::string UploadArguments(const std::string& name) {
    return Rest::JsonObject(
        {{"path", JsonPath(name)}, {"mode", Rest::JsonString("overwrite")}, {"mute", "true"}});
}

}  // namespace

Task<AsyncResult<bool>> CloudApiClientB::DeleteAsync(std::string name) {
    HttpRequest request = Rest::NewCall(session_, "POST", config_.GetDeleteUrl(), HttpRequest::kShortTimeout);
    Rest::SetBody(request, MediaType::kJson, ToBytes(PathArguments(name)));
    co_return ToBoolResult(co_await Send(std::move(request)));
}

Task<AsyncResult<Bytes>> CloudApiClientB::DownloadAsync(std::string name) {
    HttpRequest request = Rest::NewDownload(session_, "POST", config_.GetDownloadUrl());
    request.headers.push_back({config_.Settings().argument_header, PathArguments(name)});
    return Send(std::move(request));
}

Task<AsyncResult<bool>> CloudApiClientB::UploadAsync(std::string name, Bytes data) {
    HttpRequest request = Rest::NewCall(session_, "POST", config_.GetUploadUrl(), HttpRequest::kLongTimeout);
    request.headers.push_back({config_.Settings().argument_header, UploadArguments(name)});
    Rest::SetBody(request, MediaType::kOctetStream, std::move(data));
    co_return ToBoolResult(co_await Send(std::move(request)));
}

RequestError CloudApiClientB::ToException(HttpResponse response) {
    if (!response.redirected && response.status == HttpStatus::kConflict &&
        AsText(response.body).find(kMissingPathMarker) != std::string_view::npos)
        return NotFoundError(response.redacted_url);
    return ToResult(std::move(response)).Error();
}

Task<AsyncResult<Bytes>> CloudApiClientB::Send(HttpRequest request) {
    HttpResponse response = co_await http_.Send(std::move(request));
    if (!IsRequestOk(response))
        co_return ToException(std::move(response));
    co_return std::move(response.body);
}

}  // namespace keyfold
