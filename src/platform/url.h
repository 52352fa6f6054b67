#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keyfold::Url {

using Pairs = std::vector<std::pair<std::string, std::string>>;

/// The server that an address leads to.
struct Origin {
    /// In lower case, like `host`.
    std::string scheme;
    std::string host;
    /// The scheme's default when the address names none.
    std::string port;

    bool operator==(const Origin&) const = default;
};

/// Percent-encodes every byte outside the unreserved set of RFC 3986.
[[nodiscard]] std::string Encode(std::string_view text);

/// A query, or the body of a form: `key=value&key=value`, encoded, in the given order.
[[nodiscard]] std::string EncodePairs(const Pairs& pairs);

/// The pairs of a query or a form, in their order. `+` stands for a space.
[[nodiscard]] Pairs DecodePairs(std::string_view text);

/// An address as a person typed it, with its spaces and its letters beyond ASCII encoded.
/// Empty when it cannot be an address.
[[nodiscard]] std::string Normalize(std::string_view typed);

/// Nothing when `url` is not an absolute address of a server.
[[nodiscard]] std::optional<Origin> OriginOf(const std::string& url);

[[nodiscard]] bool IsLoopback(const Origin& origin);

/// The address without user, password, query and fragment: fit for a log line or an error text.
[[nodiscard]] std::string Redact(const std::string& url);

}  // namespace keyfold::Url
