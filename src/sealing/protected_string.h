#pragma once

#include <string>
#include <string_view>

#include "sealing/sealed_blob.h"
#include "sealing/text_encoding.h"

/// A protected string is the Base64 form of a sealed text. The empty string stands for no value on both
/// sides, and is the result of every failure. Safe on any thread.
namespace keyfold::ProtectedString {

[[nodiscard]] std::string Protect(SealedBlob& blob, std::string_view text, TextEncoding encoding);

[[nodiscard]] std::string Unprotect(const SealedBlob& blob, std::string_view value, TextEncoding encoding);

}  // namespace keyfold::ProtectedString
