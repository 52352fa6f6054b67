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

inline constexpr int kBestScore = 100;

/// How strong a password looks, from 0 to `kBestScore`. Lower case, digits and the second and third set count
/// most where they take turns; any other character counts only when it is repeated, so 0 does not mean empty.
[[nodiscard]] int Score(std::string_view text);

[[nodiscard]] constexpr bool IsPrintableAscii(char32_t character) {
    return character >= U' ' && character <= U'~';
}

/// False for an empty text.
[[nodiscard]] bool IsPrintableAscii(std::string_view text);

}  // namespace keyfold::PasswordUtil
