#include "sync/cloud/auth/oauth_dialect.h"

namespace keyfold {

OAuthDialect OAuthDialect::ProviderA() {
    return {
        .authorization_query = {"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                                "code_challenge_method", "state"},
        .exchange_form = {"code", "redirect_uri", "client_id", "code_verifier", "client_secret", "scope",
                          "grant_type"},
        .refresh_form = {"client_id", "client_secret", "grant_type", "refresh_token"},
        .uses_pkce = true,
        .asks_for_json = true,
        .message_receiver_name = "KeyfoldSignInA",
        .android_redirect_suffix = ":/oauth2redirect",
    };
}

OAuthDialect OAuthDialect::ProviderB() {
    return {
        .authorization_query = {"client_id", "redirect_uri", "response_type", "code_challenge",
                                "code_challenge_method", "state", "token_access_type"},
        .exchange_form = {"code", "grant_type", "redirect_uri", "client_id", "code_verifier"},
        .refresh_form = {"grant_type", "refresh_token", "client_id"},
        .uses_pkce = true,
        .has_registered_redirects = true,
        .message_receiver_name = "KeyfoldSignInB",
        .android_redirect_suffix = ":/oauth2redirect",
        .android_authorize_suffix = "?token_access_type=offline",
    };
}

OAuthDialect OAuthDialect::ProviderC() {
    return {
        .authorization_query = {"client_id", "redirect_uri", "response_type", "state"},
        .exchange_form = {"grant_type", "code", "client_id", "client_secret", "code_verifier"},
        .refresh_form = {"grant_type", "refresh_token", "client_id", "client_secret"},
        .needs_client_secret = true,
        .has_registered_redirects = true,
        .rotates_refresh_token = true,
        .message_receiver_name = "KeyfoldSignInC",
        .android_redirect_suffix = "://oauth2redirect",
    };
}

Url::Pairs FillParameters(const OAuthDialect::Parameters& parameters,
                          const std::map<std::string_view, std::string>& values) {
    Url::Pairs pairs;
    for (const std::string_view name : parameters) {
        if (const std::string& value = values.at(name); !value.empty())
            pairs.emplace_back(name, value);
    }
    return pairs;
}

}  // namespace keyfold
