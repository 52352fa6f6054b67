#include "sync/cloud/rest.h"

#include <QString>

#include "platform/random.h"
#include "sync/cloud/auth/oauth_session.h"

namespace keyfold::Rest {
namespace {

constexpr std::size_t kListingLimit = 8 << 20;
constexpr std::size_t kBoundaryLength = 40;

}  // namespace

void ApplyAuthHeaders(HttpRequest& request, const OAuthSession& session) {
    request.headers.push_back({"Authorization", "Bearer " + session.GetAccessToken()});
}

HttpRequest NewCall(const OAuthSession& session, std::string method, std::string url, Duration timeout) {
    HttpRequest request{
        .method = std::move(method), .url = std::move(url), .timeout = timeout, .reply_limit = kListingLimit};
    ApplyAuthHeaders(request, session);
    return request;
}

HttpRequest NewDownload(const OAuthSession& session, std::string method, std::string url) {
    HttpRequest request = NewCall(session, std::move(method), std::move(url), HttpRequest::kLongTimeout);
    request.reply_limit = HttpRequest::kDefaultReplyLimit;
    return request;
}

void SetBody(HttpRequest& request, std::string media_type, Bytes body) {
    request.headers.push_back({"Content-Type", std::move(media_type)});
    request.body = std::move(body);
}

std::string GenerateBoundary() {
    return ToHex(Random::Draw(kBoundaryLength / 2));
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const QChar unit : QString::fromUtf8(text.data(), std::ssize(text))) {
        if (unit >= u' ' && unit <= u'~' && unit != u'"' && unit != u'\\')
            json += unit.toLatin1();
        else
            json.append("\\u").append(ToHex(Bytes{unit.row(), unit.cell()}));
    }
    return json + '"';
}

std::string JsonObject(const Url::Pairs& members) {
    std::string json;
    for (const auto& [name, value] : members)
        json.append(json.empty() ? "" : ",").append(JsonString(name)).append(":").append(value);
    return "{" + json + "}";
}

ApiException TooManyItems(const std::string& name) {
    return {"The folder holds too many items to tell whether \"" + name + "\" is there"};
}

}  // namespace keyfold::Rest
