#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "sealing/sealing_error.h"

/// gzip on whole arrays. Safe on any thread. Failures are thrown as `SealingError`, a text that is not Base64
/// as `std::invalid_argument`.
namespace keyfold::CompressionUtil {

/// The most that is unpacked, and therefore the most that is packed.
inline constexpr std::size_t kSizeLimit = std::size_t{1} << 30;

/// One gzip member; no bytes at all for no data.
[[nodiscard]] Bytes Compress(ByteView data);

/// The data of the first gzip member. A member that is cut off gives what it holds up to the cut, unverified.
/// Fails when the member is damaged or holds more than `limit` bytes.
[[nodiscard]] Bytes Decompress(ByteView data, std::size_t limit = kSizeLimit);

/// A run of data packed on its own, to be joined with others into one gzip member.
struct PackedPart {
    Bytes deflated;
    std::uint32_t crc = 0;
    std::size_t size = 0;
};

/// Packs the pieces, up to an empty one, so that they may be packed while they are made. A part that is not
/// the last ends on a byte, for the next one to follow.
[[nodiscard]] PackedPart PackPart(const std::function<ByteView()>& pieces, bool is_last);
[[nodiscard]] PackedPart PackPart(ByteView data, bool is_last);
/// One gzip member of the parts in order, which unpacks to their data one after the other. So a part that
/// comes first may be packed last. Fails when they hold more than `Decompress` takes.
[[nodiscard]] Bytes JoinParts(std::span<const PackedPart> parts);

/// The same a piece at a time, for a reader that need not hold all of the data at once.
class Inflater {
public:
    /// `data` must outlive the inflater.
    explicit Inflater(ByteView data, std::size_t limit = kSizeLimit);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    /// The next piece, valid until the next call; empty once the member has ended. Throws as `Decompress`
    /// does.
    [[nodiscard]] ByteView Next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

[[nodiscard]] std::string CompressToBase64(std::string_view text);
[[nodiscard]] std::string DecompressFromBase64(std::string_view base64);
[[nodiscard]] std::string Utf8ToBase64(std::string_view text);
[[nodiscard]] std::string Base64ToUtf8(std::string_view base64);

}  // namespace keyfold::CompressionUtil
