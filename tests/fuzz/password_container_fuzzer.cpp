/*
 * Holds the password cipher to two promises: its own containers open again, and arbitrary bytes
 * either open or raise `SealingError`.
 */
#include "sealing/payload_cipher.h"
#include "tests/fuzz/fuzz.h"

namespace keyfold {

void Fuzz(ByteView input) {
    using namespace PayloadCipher;
    constexpr std::string_view kPassword = "open sesame";
    constexpr int kIterations = 1;
    const Bytes container = Encrypt(input, kPassword, kIterations);
    Check(AsText(Decrypt(container, kPassword, kIterations)) == AsText(input), "what is encrypted decrypts");

    try {
        // Strictly smaller, so an empty input has to be refused: no size is below 0.
        Check(Decrypt(input, kPassword, kIterations).size() < input.size(),
              "the plaintext fits the container");
    } catch (const SealingError&) {
        // The one way in which it may fail.
    }
}

}  // namespace keyfold
