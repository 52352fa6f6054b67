#pragma once

#include "platform/json.h"
#include "platform/url.h"
#include "sync/http_result.h"

namespace keyfold {
class OAuthSession;
}

/// What the three REST clients have in common.
namespace keyfold::Rest {

/// Adds the session's bearer token; the scheme alone when it has none.
void ApplyAuthHeaders(HttpRequest& request, const OAuthSession& session);

/// A request with the session's bearer token, whose reply is no larger than a listing.
[[nodiscard]] HttpRequest NewCall(const OAuthSession& session, std::string method, std::string url,
                                  Duration timeout);

/// A request with the session's bearer token, whose reply is a file's content.
[[nodiscard]] HttpRequest NewDownload(const OAuthSession& session, std::string method, std::string url);

void SetBody(HttpRequest& request, std::string media_type, Bytes body);

struct MultipartBody {
    Bytes content;
    std::string boundary;
};

/// 40 random letters and digits.
[[nodiscard]] std::string GenerateBoundary();

/// A JSON string in printable ASCII, and so fit for a header too.
[[nodiscard]] std::string JsonString(std::string_view text);

/// A JSON object of members whose values are JSON already.
[[nodiscard]] std::string JsonObject(const Url::Pairs& members);

/// The failure for a name that a partial listing lacks.
[[nodiscard]] ApiException TooManyItems(const std::string& name);

/// The record in a JSON reply. `Record::Read` gives nothing for a value of the wrong shape.
template <class Record>
[[nodiscard]] AsyncResult<Record> ReadReply(HttpResponse response) {
    const AsyncResult<Bytes> body = ToResult(std::move(response));
    if (!body.Succeeded())
        return body.Error();
    const std::optional<Json::Document> document = Json::Parse(AsText(body.Value()));
    if (!document)
        return ApiException{"The service's reply is not JSON"};
    std::optional<Record> record = Record::Read(*document);
    if (!record)
        return ApiException{"The service's reply has an unexpected shape"};
    return std::move(*record);
}

/// The records in an array member. Nothing unless all can be read: one that was skipped would pass for a file
/// that does not exist.
template <class Record>
[[nodiscard]] std::optional<std::vector<Record>> ReadArray(const Json::Value& object, std::string_view name) {
    const Json::Value* array = Json::Find(object, name);
    if (array == nullptr || !array->IsArray())
        return std::nullopt;
    std::vector<Record> records;
    for (const Json::Value& element : array->GetArray()) {
        std::optional<Record> record = Record::Read(element);
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace keyfold::Rest
