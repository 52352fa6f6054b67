#pragma once

#include <string_view>

#include "platform/bytes.h"
#include "sealing/crypto.h"
#include "sealing/sealing_error.h"

/// The password container of older vault files: AES-128-CBC ciphertext in three pieces, under a PBKDF2 key.
///
///     C1 | salt | C2 | IV | C3 | the lengths of C1 and C2
///
/// Safe on any thread; failures are thrown as `SealingError`.
namespace keyfold::PayloadCipher {

struct KeyMaterial {
    Bytes salt;
    SecretBytes key;
    SecretBytes iv;
};

/// Only the padding tells a wrong password, so about one in 256 gives rubbish instead of failing.
[[nodiscard]] Bytes Decrypt(ByteView data, std::string_view password, int iterations);

[[nodiscard]] Bytes Encrypt(ByteView plaintext, std::string_view password, int iterations);

/// Draws a salt and derives a key and an IV from it.
[[nodiscard]] KeyMaterial DeriveKeyIv(std::string_view password, int key_bits, int iv_bits, int iterations);

}  // namespace keyfold::PayloadCipher
