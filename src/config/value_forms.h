#pragma once

#include <string_view>

/// The forms that configured values must have.
namespace keyfold::ValueForms {

/// Valid UTF-8 without control characters, and not empty.
[[nodiscard]] bool IsLine(std::string_view text);

[[nodiscard]] bool IsHttpsUrl(std::string_view text);

[[nodiscard]] bool IsHeaderName(std::string_view text);

/// A name or an address, an IPv6 one in square brackets.
[[nodiscard]] bool IsHost(std::string_view text);

/// `host` or `host:port`.
[[nodiscard]] bool IsServer(std::string_view text);

/// A line from which mail can be sent.
[[nodiscard]] bool IsSenderAddress(std::string_view text);

[[nodiscard]] bool IsPort(int number);

}  // namespace keyfold::ValueForms
