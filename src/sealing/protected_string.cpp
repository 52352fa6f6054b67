/*
 * Chains text encoding, sealing and Base64, and undoes them in reverse order. Both directions must
 * be given the same encoding. Failures of the blob or of the Base64 form end in an empty string,
 * so a caller cannot tell them from a missing value.
 */
#include "sealing/protected_string.h"

#include "sealing/crypto.h"

namespace keyfold::ProtectedString {

std::string Protect(SealedBlob& blob, std::string_view text, TextEncoding encoding) {
    if (text.empty())
        return {};
    try {
        const SecretBytes plaintext(EncodeText(text, encoding));
        const std::optional<Bytes> container = blob.Seal(plaintext.View());
        return container ? ToBase64(*container) : std::string();
    } catch (const SealingError&) {
        return {};
    }
}

std::string Unprotect(const SealedBlob& blob, std::string_view value, TextEncoding encoding) {
    const std::optional<Bytes> container = FromBase64(value);
    if (!container)
        return {};
    // A container that does not open becomes empty bytes, which decode to the empty string.
    const SecretBytes plaintext(blob.Open(*container).value_or(Bytes()));
    return DecodeText(plaintext.View(), encoding);
}

}  // namespace keyfold::ProtectedString
