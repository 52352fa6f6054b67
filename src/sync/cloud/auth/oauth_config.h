#pragma once

#include "sealing/secure_config.h"
#include "sync/cloud/auth/oauth_dialect.h"

namespace keyfold {

/// One provider as this installation knows it. The client's credentials are unprotected on each use.
class OAuthConfig {
public:
    OAuthConfig(const SecureConfig& secure, OAuthDialect dialect, ProviderSettings settings)
        : secure_(secure), dialect_(std::move(dialect)), settings_(std::move(settings)) {}

    [[nodiscard]] const OAuthDialect& Dialect() const { return dialect_; }
    [[nodiscard]] const ProviderSettings& Settings() const { return settings_; }

    [[nodiscard]] std::string GetClientId() const { return secure_.Unprotect(settings_.protected_client_id); }
    [[nodiscard]] std::string GetClientSecret() const {
        return secure_.Unprotect(settings_.protected_client_secret);
    }
    [[nodiscard]] bool HasClientId() const { return !GetClientId().empty(); }
    [[nodiscard]] bool HasClientCredentials() const { return HasClientId() && !GetClientSecret().empty(); }

    [[nodiscard]] const std::string& GetAuthorizeUrl() const { return settings_.authorize_url; }
    [[nodiscard]] const std::string& GetTokenUrl() const { return settings_.token_url; }
    [[nodiscard]] const std::string& GetScope() const { return settings_.scope; }
    /// The media type of a token request.
    [[nodiscard]] static std::string GetContentType() { return SecureConfig::GetContentType(); }

    [[nodiscard]] const std::string& GetApiBaseUrl() const { return settings_.api_url; }
    [[nodiscard]] const std::string& GetUploadUrl() const { return settings_.upload_url; }
    [[nodiscard]] const std::string& GetDownloadUrl() const { return settings_.download_url; }
    [[nodiscard]] const std::string& GetDeleteUrl() const { return settings_.delete_url; }

    [[nodiscard]] std::string GetAndroidAuthorizeUrl() const {
        return GetAuthorizeUrl() + std::string(dialect_.android_authorize_suffix);
    }
    [[nodiscard]] const std::string& GetAndroidScope() const { return GetScope(); }

private:
    const SecureConfig& secure_;
    OAuthDialect dialect_;
    ProviderSettings settings_;
};

}  // namespace keyfold
