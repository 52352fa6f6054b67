#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyfold {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

[[nodiscard]] inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[nodiscard]] inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

[[nodiscard]] inline Bytes ToBytes(std::string_view text) {
    const ByteView bytes = AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

inline void Append(Bytes& target, ByteView more) {
    target.insert(target.end(), more.begin(), more.end());
}

/// Standard alphabet, padded, on one line.
[[nodiscard]] std::string ToBase64(ByteView bytes);

/// The bytes, or nothing when `text` is not padded Base64. White space is skipped.
[[nodiscard]] std::optional<Bytes> FromBase64(std::string_view text);

/// Two lower-case digits for each byte.
[[nodiscard]] std::string ToHex(ByteView bytes);

/// Compares in a time that does not depend on where the two differ.
[[nodiscard]] bool EqualInConstantTime(std::string_view a, std::string_view b);

[[nodiscard]] Bytes Sha256(ByteView bytes);

}  // namespace keyfold
