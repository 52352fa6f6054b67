/*
 * Derives a key and an IV from the password and the stored salt, anew on each call, and runs the
 * cipher under them. The string calls wrap the byte calls in Base64 and UTF-8. A blob holds
 * neither salt nor iteration count, so both sides must use the same ones.
 */
#include "sealing/password_cipher.h"

#include "sealing/text_encoding.h"

namespace keyfold {

std::string PasswordCipher::EncryptString(std::string_view text, std::string_view password) const {
    return ToBase64(EncryptCore(AsBytes(text), password));
}

std::string PasswordCipher::DecryptString(std::string_view base64, std::string_view password) const {
    const SecretBytes plaintext(DecryptCore(DecodeBase64(base64), password));
    return DecodeText(plaintext.View(), TextEncoding::Utf8);
}

Bytes PasswordCipher::EncryptCore(ByteView plaintext, std::string_view password) const {
    const auto [key, iv] = CreateAlgorithm(password);
    return Crypto::Encrypt(plaintext, key.View(), iv.View());
}

Bytes PasswordCipher::DecryptCore(ByteView blob, std::string_view password) const {
    const auto [key, iv] = CreateAlgorithm(password);
    // The derivation stays outside the try, so that a salt that is too short keeps its own
    // exception type and gets no prefix.
    try {
        return Crypto::Decrypt(Bytes(blob.begin(), blob.end()), key.View(), iv.View());
    } catch (const SealingError& error) {
        throw SealingError(std::string(kDecryptFailure) + error.what());
    }
}

KeyAndIv PasswordCipher::CreateAlgorithm(std::string_view password) const {
    // A changed count gives another key, under which blobs already stored no longer open.
    constexpr int kIterations = 1000;
    if (salt_.size() < kShortestSalt)
        throw std::invalid_argument("the salt is too short");
    return Crypto::Derive(password, salt_, kIterations, Crypto::kAes256KeySize, Crypto::kBlockSize);
}

}  // namespace keyfold
