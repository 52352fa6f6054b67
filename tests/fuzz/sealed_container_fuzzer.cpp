/*
 * Seals and opens the input, then opens it as if it were a container itself, both directly and as
 * a protected string.
 */
#include "sealing/protected_string.h"
#include "tests/fuzz/fuzz.h"
#include "tests/sealing/test_tables.h"

namespace keyfold {

void Fuzz(ByteView input) {
    static TestSealedBlob blob;
    Check(blob.Open(blob.Seal(input).value()) == SealedBlob::CopyBytes(input), "what is sealed opens");

    // A refused container counts as an empty plaintext, so below `Unprotect` must give for it what
    // no bytes decode to.
    const Bytes plaintext = blob.Open(input).value_or(Bytes());
    Check(plaintext.size() <= input.size(), "the plaintext fits the container");
    for (const TextEncoding encoding : {TextEncoding::Ascii, TextEncoding::Utf8}) {
        Check(ProtectedString::Unprotect(blob, ToBase64(input), encoding) == DecodeText(plaintext, encoding),
              "a protected string is its container");
        (void)ProtectedString::Unprotect(blob, AsText(input), encoding);
    }
}

}  // namespace keyfold
