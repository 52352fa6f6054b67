/*
 * Writes and reads containers that carry their own salt and IV between three pieces of ciphertext.
 * Encrypt derives a key and an IV from a fresh salt, encrypts, and cuts the result at random
 * places. Decrypt takes the fields off the front in the order in which Encrypt joined them, then
 * derives the key again from the salt it found. The iteration count is not stored, so the caller
 * must pass the same one to both.
 */
#include "sealing/payload_cipher.h"

#include <climits>

#include "platform/random.h"
#include "sealing/pieces.h"

namespace keyfold::PayloadCipher {
namespace {

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kKeySize = Crypto::kAes128KeySize;
constexpr std::size_t kIvSize = Crypto::kBlockSize;
constexpr std::size_t kTrailerSize = 2 * Pieces::kLengthSize;

}  // namespace

Bytes Decrypt(ByteView data, std::string_view password, int iterations) {
    // At least 16 + 16 + 8 = 40 bytes; with fewer, the subtraction below could wrap round.
    if (data.size() < kSaltSize + kIvSize + kTrailerSize)
        throw SealingError("the container is too short");
    auto [body, lengths] = Pieces::SplitAt(data, data.size() - kTrailerSize);
    const ByteView first = Pieces::Take(body, Pieces::TakeLength(lengths));
    const ByteView salt = Pieces::Take(body, kSaltSize);
    const ByteView second = Pieces::Take(body, Pieces::TakeLength(lengths));
    const ByteView iv = Pieces::Take(body, kIvSize);
    // The third piece has no stored length: it is what remains once the other fields are taken.
    const ByteView third = body;

    // The IV comes from the container, so none is derived. This relies on Derive giving the same
    // key whether or not an IV is asked for.
    const KeyAndIv derived = Crypto::Derive(password, salt, iterations, kKeySize, /*iv_size=*/0);
    return Crypto::Decrypt(Pieces::Join({first, second, third}), derived.key.View(), iv);
}

Bytes Encrypt(ByteView plaintext, std::string_view password, int iterations) {
    const KeyMaterial material = DeriveKeyIv(password, kKeySize * CHAR_BIT, kIvSize * CHAR_BIT, iterations);
    const Bytes ciphertext = Crypto::Encrypt(plaintext, material.key.View(), material.iv.View());

    // The pieces are views into `ciphertext`, which must live until Join has copied them. With 48
    // bytes cut into 10, 12 and 26, the container has 10 + 16 + 12 + 16 + 26 + 8 = 88.
    ByteView rest = ciphertext;
    const ByteView first = Pieces::TakeAtRandom(rest);
    const ByteView second = Pieces::TakeAtRandom(rest);
    return Pieces::Join(
        {first, material.salt, second, material.iv.View(), rest, Pieces::LengthsOf({first, second})});
}

KeyMaterial DeriveKeyIv(std::string_view password, int key_bits, int iv_bits, int iterations) {
    Bytes salt = Random::Draw(kSaltSize);
    // Derive reads the salt, so the salt may be moved into the result only afterwards.
    KeyAndIv derived = Crypto::Derive(password, salt, iterations, key_bits / CHAR_BIT, iv_bits / CHAR_BIT);
    return {std::move(salt), std::move(derived.key), std::move(derived.iv)};
}

}  // namespace keyfold::PayloadCipher
