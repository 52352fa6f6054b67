#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sealing/provider_settings.h"

/// Which values each provider takes. Reading the file, writing it and the options of the setup tool all
/// follow these tables.
namespace keyfold::ProviderSchema {

enum class Need { Unused, Optional, Required };

struct Provider {
    std::string_view name;
    ProviderSettings CloudSettings::*settings;
    Need client_secret;
    bool has_loopback_ports;
};

inline constexpr std::array kProviders{
    Provider{"a", &CloudSettings::a, Need::Optional, false},
    Provider{"b", &CloudSettings::b, Need::Unused, true},
    Provider{"c", &CloudSettings::c, Need::Required, true},
};

inline constexpr std::size_t kLoopbackPortCount = 3;

enum class Form { Line, HttpsUrl, HeaderName };

/// One plain text of `ProviderSettings`.
struct Field {
    [[nodiscard]] Need NeedOf(const Provider& provider) const;

    /// What is wrong with `text`, as in "must be an https address"; nothing when it is sound.
    [[nodiscard]] std::optional<std::string_view> FaultOf(std::string_view text) const;

    std::string_view member;
    std::string_view option;
    std::string ProviderSettings::*value;
    Form form;
    /// The names of the providers that need it, and of those that can do without.
    std::string_view required_by;
    std::string_view optional_for;
};

// clang-format off
inline constexpr std::array kFields{
    Field{"displayName",    "name",            &ProviderSettings::display_name,    Form::Line,       "",    "abc"},
    Field{"authorizeUrl",   "authorize-url",   &ProviderSettings::authorize_url,   Form::HttpsUrl,   "abc", ""},
    Field{"tokenUrl",       "token-url",       &ProviderSettings::token_url,       Form::HttpsUrl,   "abc", ""},
    Field{"apiUrl",         "api-url",         &ProviderSettings::api_url,         Form::HttpsUrl,   "ac",  ""},
    Field{"uploadUrl",      "upload-url",      &ProviderSettings::upload_url,      Form::HttpsUrl,   "abc", ""},
    Field{"downloadUrl",    "download-url",    &ProviderSettings::download_url,    Form::HttpsUrl,   "b",   ""},
    Field{"deleteUrl",      "delete-url",      &ProviderSettings::delete_url,      Form::HttpsUrl,   "b",   ""},
    Field{"scope",          "scope",           &ProviderSettings::scope,           Form::Line,       "a",   "bc"},
    Field{"folderType",     "folder-type",     &ProviderSettings::folder_type,     Form::Line,       "a",   ""},
    Field{"argumentHeader", "argument-header", &ProviderSettings::argument_header, Form::HeaderName, "b",   ""},
};
// clang-format on

}  // namespace keyfold::ProviderSchema
