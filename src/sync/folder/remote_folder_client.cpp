#include "sync/folder/remote_folder_client.h"

#include <QUrl>

#include "platform/url.h"
#include "sync/http_result.h"

namespace keyfold {
namespace {

HttpRequest Probe(std::string url, Duration timeout) {
    return {.method = "PROPFIND", .url = std::move(url), .headers = {{"Depth", "0"}}, .timeout = timeout};
}

Task<HttpResponse> SendAs(HttpClient& http, std::string authorization, HttpRequest request) {
    request.url = Url::Normalize(request.url);
    request.headers.push_back({"Authorization", std::move(authorization)});
    return http.Send(std::move(request));
}

}  // namespace

Task<AsyncResult<Bytes>> RemoteFolderClient::SendAsync(HttpRequest request) {
    co_return ToFileResult(co_await SendAs(http_, credentials_.GetAuthorizationValue(), std::move(request)));
}

Task<AsyncResult<Bytes>> RemoteFolderClient::GetAsync(std::string name) {
    return SendAsync({.url = credentials_.GetUrl(name)});
}

Task<AsyncResult<FileRead>> RemoteFolderClient::ReadIfChangedAsync(std::string name, std::string known_etag) {
    HttpRequest request{.url = credentials_.GetUrl(name)};
    if (!known_etag.empty())
        request.headers.push_back({"If-None-Match", known_etag});
    HttpResponse response = co_await SendAs(http_, credentials_.GetAuthorizationValue(), std::move(request));
    if (!known_etag.empty() && !response.redirected && response.status == HttpStatus::kNotModified)
        co_return FileRead{.unchanged = true};

    // A weak validator may stand for other bytes, and one that came by a redirect for another file.
    std::string etag = response.redirected || response.etag.starts_with("W/") ? "" : response.etag;
    AsyncResult<Bytes> bytes = ToFileResult(std::move(response));
    if (!bytes.Succeeded())
        co_return bytes.Error();
    co_return FileRead{.data = std::move(bytes).Value(), .etag = std::move(etag)};
}

Task<AsyncResult<bool>> RemoteFolderClient::PutAsync(std::string name, Bytes data) {
    co_return ToBoolResult(co_await SendAsync({.method = "PUT",
                                               .url = credentials_.GetUrl(name),
                                               .headers = {{"Content-Type", MediaType::kOctetStream}},
                                               .body = std::move(data)}));
}

Task<AsyncResult<bool>> RemoteFolderClient::DeleteAsync(std::string name) {
    co_return ToBoolResult(co_await SendAsync(
        {.method = "DELETE", .url = credentials_.GetUrl(name), .timeout = HttpRequest::kShortTimeout}));
}

Task<AsyncResult<bool>> RemoteFolderClient::EnsureFolderAsync() {
    const std::string url = credentials_.GetBaseUrl();
    const AsyncResult<Bytes> probe = co_await SendAsync(Probe(url, HttpRequest::kShortTimeout));
    if (!IsNotFound(probe))
        co_return ToBoolResult(probe);

    const AsyncResult<Bytes> creation =
        co_await SendAsync({.method = "MKCOL", .url = url, .timeout = HttpRequest::kShortTimeout});
    const bool exists_by_now = creation.ResponseCode() == HttpStatus::kMethodNotAllowed;
    co_return exists_by_now ? true : ToBoolResult(creation);
}

Task<ConnectionTestResult> TestRemoteFolderConnection(HttpClient& http, RemoteFolderAccount account) {
    using enum ConnectionTestResult::Outcome;
    const QUrl address(QString::fromStdString(account.url));
    if (!address.isValid() || address.isRelative() || address.host().isEmpty())
        co_return {InvalidAddress};
    if (address.scheme() != "https")
        co_return {InsecureAddress};

    const HttpResponse response =
        co_await SendAs(http, account.GetAuthorizationValue(), Probe(account.url, HttpRequest::kLongTimeout));
    if (IsRequestOk(response))
        co_return {Succeeded};
    if (response.untrusted_certificate)
        co_return {UntrustedCertificate, response.error};
    co_return {Failed, response.status > 0 ? std::to_string(response.status) : response.error};
}

}  // namespace keyfold
