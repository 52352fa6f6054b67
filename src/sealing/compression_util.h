#pragma once

#include <cstddef>
#include <memory>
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
