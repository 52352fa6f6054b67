#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace keyfold {

enum class TextEncoding {
    /// Every other character is written as a question mark, and every other byte is read as one.
    Ascii,
    /// A malformed sequence is read as U+FFFD.
    Utf8,
};

[[nodiscard]] Bytes EncodeText(std::string_view text, TextEncoding encoding);

/// Always valid UTF-8.
[[nodiscard]] std::string DecodeText(ByteView bytes, TextEncoding encoding);

/// Like `FromBase64`, but throws `std::invalid_argument` for a text that is not Base64.
[[nodiscard]] Bytes DecodeBase64(std::string_view text);

}  // namespace keyfold
