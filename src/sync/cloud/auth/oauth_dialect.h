#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/url.h"

namespace keyfold {

/// All that differs between the providers in signing in and in getting tokens.
struct OAuthDialect {
    /// The parameters of one request, in their order.
    using Parameters = std::vector<std::string_view>;

    [[nodiscard]] static OAuthDialect ProviderA();
    [[nodiscard]] static OAuthDialect ProviderB();
    [[nodiscard]] static OAuthDialect ProviderC();

    Parameters authorization_query;
    Parameters exchange_form;
    Parameters refresh_form;

    bool uses_pkce = false;
    bool needs_client_secret = false;
    /// The redirect goes to one of the configured ports and its URI ends in a slash. Otherwise any port does.
    bool has_registered_redirects = false;
    /// The code exchange says that it accepts JSON.
    bool asks_for_json = false;
    /// A refresh token is good for one use, and each refresh brings the next.
    bool rotates_refresh_token = false;

    std::string_view message_receiver_name;
    std::string_view android_redirect_suffix;
    std::string_view android_authorize_suffix;
};

/// The `parameters` with their `values`. One that has no value is left out.
[[nodiscard]] Url::Pairs FillParameters(const OAuthDialect::Parameters& parameters,
                                        const std::map<std::string_view, std::string>& values);

}  // namespace keyfold
