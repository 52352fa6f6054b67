#include "sealing/compression_util.h"
#include "tests/fuzz/fuzz.h"

namespace keyfold {

void Fuzz(ByteView input) {
    using namespace CompressionUtil;
    Check(AsText(Decompress(Compress(input))) == AsText(input), "what is packed unpacks");

    constexpr std::size_t kLimit = 200'000;
    try {
        Check(Decompress(input, kLimit).size() <= kLimit, "the output keeps to the limit");
    } catch (const SealingError&) {
        // The one way in which it may fail.
    }
}

}  // namespace keyfold
