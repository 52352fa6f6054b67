#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "sealing/crypto.h"
#include "sealing/sealing_error.h"

namespace keyfold {

/// AES-256-CBC under a key and an IV derived from a password and one salt. A blob is the bare ciphertext, so
/// equal plaintexts give equal blobs. Safe to use from any thread.
///
/// A blob that does not decrypt is thrown as a `SealingError`; a salt that is too short and a text that is
/// not Base64 as `std::invalid_argument`.
class PasswordCipher {
public:
    static constexpr std::size_t kShortestSalt = 8;
    /// Begins the message of every failure to decrypt.
    static constexpr std::string_view kDecryptFailure = "Decryption failed: ";

    explicit PasswordCipher(std::string_view salt) : salt_(ToBytes(salt)) {}

    /// The text forms carry the blob as Base64 and the plaintext as UTF-8.
    [[nodiscard]] std::string EncryptString(std::string_view text, std::string_view password) const;
    [[nodiscard]] std::string DecryptString(std::string_view base64, std::string_view password) const;

    [[nodiscard]] Bytes EncryptBytes(ByteView plaintext, std::string_view password) const {
        return EncryptCore(plaintext, password);
    }
    [[nodiscard]] Bytes DecryptBytes(ByteView blob, std::string_view password) const {
        return DecryptCore(blob, password);
    }

    [[nodiscard]] Bytes EncryptCore(ByteView plaintext, std::string_view password) const;
    [[nodiscard]] Bytes DecryptCore(ByteView blob, std::string_view password) const;

private:
    [[nodiscard]] KeyAndIv CreateAlgorithm(std::string_view password) const;

    Bytes salt_;
};

}  // namespace keyfold
