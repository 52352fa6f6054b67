/*
 * Draws bytes, integers and GUIDs, all through Fill, which asks OpenSSL and throws when that
 * fails.
 */
#include "platform/random.h"

#include <limits>
#include <random>
#include <stdexcept>

#include <openssl/rand.h>

namespace keyfold::Random {
namespace {

/// Lets the standard distributions, which are free of bias, draw from OpenSSL.
struct Generator {
    using result_type = std::uint32_t;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()() const {
        result_type value = 0;
        Fill({reinterpret_cast<std::uint8_t*>(&value), sizeof value});
        return value;
    }
};

}  // namespace

void Fill(std::span<std::uint8_t> target) {
    if (RAND_bytes_ex(nullptr, target.data(), target.size(), 0) != 1)
        throw std::runtime_error("the random generator failed");
}

Bytes Draw(std::size_t count) {
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

int Range(int low, int high) {
    if (high <= low)
        return low;
    Generator generator;
    // The distribution includes its upper bound: Range(0, 6) draws 0 to 5. The check above also
    // keeps high - 1 from overflowing, since the lowest int is never above low.
    return std::uniform_int_distribution(low, high - 1)(generator);
}

std::string Guid() {
    constexpr std::size_t kGuidSize = 16;
    constexpr std::size_t kVersionByte = 6;
    constexpr std::size_t kVariantByte = 8;
    Bytes bytes = Draw(kGuidSize);
    // The upper bits mark version and variant: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF
    // below.
    bytes[kVersionByte] = (bytes[kVersionByte] & 0x0F) | 0x40;
    bytes[kVariantByte] = (bytes[kVariantByte] & 0x3F) | 0x80;

    std::string text = ToHex(bytes);
    // Offsets count the hyphens already inserted, so they must stay ascending.
    for (const std::size_t hyphen : {8, 13, 18, 23})
        text.insert(hyphen, 1, '-');
    return text;
}

}  // namespace keyfold::Random
