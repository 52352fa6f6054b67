#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/bytes.h"

namespace keyfold {

/// Key material, wiped from memory when it goes.
class SecretBytes {
public:
    explicit SecretBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
    SecretBytes(SecretBytes&&) noexcept = default;
    ~SecretBytes();

    [[nodiscard]] ByteView View() const { return bytes_; }

private:
    Bytes bytes_;
};

struct KeyAndIv {
    SecretBytes key;
    SecretBytes iv;
};

/// All the cryptography that the containers need. Safe on any thread; failures are thrown as `SealingError`.
namespace Crypto {

inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kAes128KeySize = 16;
inline constexpr std::size_t kAes256KeySize = 32;

/// AES-CBC with PKCS#7 padding. The size of the key selects AES-128 or AES-256.
[[nodiscard]] Bytes Encrypt(ByteView plaintext, ByteView key, ByteView iv);

/// Undoes `Encrypt` in the buffer that it is given.
[[nodiscard]] Bytes Decrypt(Bytes ciphertext, ByteView key, ByteView iv);

/// The key and then the IV, from one stream of PBKDF2-HMAC-SHA1.
[[nodiscard]] KeyAndIv Derive(std::string_view password, ByteView salt, int iterations, std::size_t key_size,
                              std::size_t iv_size);

}  // namespace Crypto
}  // namespace keyfold
