#include "sync/cloud/auth/cloud_tokens.h"

#include "platform/json.h"
#include "vault/password_util.h"

namespace keyfold {

std::optional<TokenResponse> TokenResponse::Parse(std::string_view json) {
    const std::optional<Json::Document> document = Json::Parse(json);
    if (!document)
        return std::nullopt;
    TokenResponse response{Json::FindString(*document, "access_token").value_or(""),
                           Json::FindString(*document, "refresh_token").value_or("")};
    if (response.access_token.empty() ||
        !PasswordUtil::IsPrintableAscii(response.access_token + response.refresh_token))
        return std::nullopt;
    return response;
}

void CloudTokens::CopyFromResponse(const TokenResponse& response) {
    stored_ = {secure_.Protect(response.access_token), secure_.Protect(response.refresh_token)};
}

}  // namespace keyfold
