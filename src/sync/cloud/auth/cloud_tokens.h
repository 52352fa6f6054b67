#pragma once

#include <optional>

#include "sealing/secure_config.h"
#include "vault/app_record.h"

namespace keyfold {

/// The members of a token endpoint's reply that Keyfold uses.
struct TokenResponse {
    /// Nothing unless `json` is an object with an access token and both tokens are fit for a header.
    [[nodiscard]] static std::optional<TokenResponse> Parse(std::string_view json);

    std::string access_token;
    /// May be empty.
    std::string refresh_token;
};

/// A provider's tokens, held in protected form. One that does not unprotect reads as empty, that is, as none.
class CloudTokens {
public:
    explicit CloudTokens(const SecureConfig& secure, TokenPair stored = {})
        : secure_(secure), stored_(std::move(stored)) {}

    /// The protected pair, as the settings record keeps it.
    [[nodiscard]] const TokenPair& Stored() const { return stored_; }

    [[nodiscard]] std::string GetAccessToken() const { return secure_.Unprotect(stored_.access); }
    [[nodiscard]] std::string GetRefreshToken() const { return secure_.Unprotect(stored_.refresh); }

    void SetAccessToken(std::string_view token) { stored_.access = secure_.Protect(token); }
    void CopyFromResponse(const TokenResponse& response);
    void Clear() { stored_ = {}; }

private:
    const SecureConfig& secure_;
    TokenPair stored_;
};

}  // namespace keyfold
