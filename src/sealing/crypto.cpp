#include "sealing/crypto.h"

#include <limits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "sealing/sealing_error.h"

namespace keyfold {

SecretBytes::~SecretBytes() {
    if (!bytes_.empty())
        OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

namespace Crypto {
namespace {

enum class Direction { Decrypt = 0, Encrypt = 1 };

void Require(bool condition, const char* reason) {
    if (condition)
        return;
    // The error queue belongs to the thread, where the next TLS call would take its content for its own.
    ERR_clear_error();
    throw SealingError(reason);
}

int LengthOf(ByteView bytes) {
    Require(bytes.size() <= std::numeric_limits<int>::max() - kBlockSize, "the data is too long");
    return static_cast<int>(bytes.size());
}

/// Runs the cipher over the whole input, and cuts `output`, which may be the input, to the result.
void Transform(Direction direction, ByteView input, ByteView key, ByteView iv, Bytes& output) {
    Require(key.size() == kAes128KeySize || key.size() == kAes256KeySize, "the key has the wrong size");
    Require(iv.size() == kBlockSize, "the IV has the wrong size");

    // Freeing the context wipes the key schedule.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = key.size() == kAes128KeySize ? EVP_aes_128_cbc() : EVP_aes_256_cbc();
    Require(context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(),
                                         static_cast<int>(direction)) == 1,
            "AES is not available");

    int body = 0;
    int tail = 0;
    Require(EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), LengthOf(input)) == 1,
            "the cipher failed");
    Require(EVP_CipherFinal_ex(context.get(), output.data() + body, &tail) == 1, "the padding is wrong");
    output.resize(body + tail);
}

SecretBytes CopyOf(ByteView secret) {
    return SecretBytes(Bytes(secret.begin(), secret.end()));
}

}  // namespace

Bytes Encrypt(ByteView plaintext, ByteView key, ByteView iv) {
    Bytes ciphertext(plaintext.size() + kBlockSize);
    Transform(Direction::Encrypt, plaintext, key, iv, ciphertext);
    return ciphertext;
}

Bytes Decrypt(Bytes ciphertext, ByteView key, ByteView iv) {
    Require(!ciphertext.empty() && ciphertext.size() % kBlockSize == 0, "the ciphertext is not whole blocks");
    Transform(Direction::Decrypt, ciphertext, key, iv, ciphertext);
    return ciphertext;
}

KeyAndIv Derive(std::string_view password, ByteView salt, int iterations, std::size_t key_size,
                std::size_t iv_size) {
    Require(iterations >= 1, "the iteration count is below 1");
    Bytes output(key_size + iv_size);
    const int status = PKCS5_PBKDF2_HMAC_SHA1(password.data(), LengthOf(AsBytes(password)), salt.data(),
                                              LengthOf(salt), iterations, LengthOf(output), output.data());
    const SecretBytes stream(std::move(output));
    Require(status == 1, "the key derivation failed");
    return {CopyOf(stream.View().first(key_size)), CopyOf(stream.View().subspan(key_size))};
}

}  // namespace Crypto
}  // namespace keyfold
