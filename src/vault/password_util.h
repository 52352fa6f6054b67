#pragma once

#include <string>
#include <string_view>

namespace keyfold::PasswordUtil {

inline constexpr std::string_view kBaseSet = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view kSecondSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kThirdSet = "!#$%&*+-=?@^_";

/// A text of 2 × `level` + 10 characters of the base set, from the cryptographic generator. From level 1 on
/// up to four of them are replaced from the second set, and from level 2 on up to three from the third.
[[nodiscard]] std::string Generate(int level);

}  // namespace keyfold::PasswordUtil
