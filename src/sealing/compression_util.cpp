#include "sealing/compression_util.h"

#include <algorithm>
#include <limits>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include "platform/large_buffer.h"
#include "sealing/text_encoding.h"

namespace keyfold::CompressionUtil {
namespace {

/// The largest window, in the gzip wrapper and no other.
constexpr int kWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kTransferSize = 64 * 1024;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(ByteView input, std::size_t limit) {
    if (input.size() > limit)
        throw SealingError("the data is too long");
    return {.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
}

void SetOutput(z_stream& stream, Bytes& output) {
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
}

/// The size that a member states in its last four bytes, as far as it can be believed.
std::size_t ExpectedSize(ByteView member) {
    constexpr std::size_t kUsualBestRatio = 32;
    std::size_t stated = 0;
    for (std::size_t i = 1; i <= std::min(sizeof(std::uint32_t), member.size()); ++i)
        stated = stated << 8 | member[member.size() - i];
    return std::min(stated, kUsualBestRatio * member.size());
}

}  // namespace

Bytes Compress(ByteView data) {
    if (data.empty())
        return {};
    z_stream stream = StreamOver(data, kSizeLimit);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw SealingError("the compressor cannot be set up");
    const StreamGuard guard(&stream, deflateEnd);

    Bytes member(deflateBound(&stream, data.size()));
    SetOutput(stream, member);
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw SealingError("the compressor failed");
    member.resize(stream.total_out);
    return member;
}

struct Inflater::State {
    State(ByteView data, std::size_t limit)
        : stream(StreamOver(data, std::numeric_limits<uInt>::max())), left(limit) {
        // zlib keeps the stream's address, so it is set up where it stays.
        if (inflateInit2(&stream, kWindowBits) != Z_OK)
            throw SealingError("the decompressor cannot be set up");
        guard.reset(&stream);
    }

    z_stream stream;
    StreamGuard guard{nullptr, inflateEnd};
    Bytes transfer = Bytes(kTransferSize);
    std::size_t left;
    bool ended = false;
};

Inflater::Inflater(ByteView data, std::size_t limit) : state_(std::make_unique<State>(data, limit)) {}

Inflater::~Inflater() = default;

ByteView Inflater::Next() {
    State& state = *state_;
    while (!state.ended) {
        SetOutput(state.stream, state.transfer);
        const int status = inflate(&state.stream, Z_NO_FLUSH);
        const ByteView delivered =
            ByteView(state.transfer).first(state.transfer.size() - state.stream.avail_out);
        if (delivered.size() > state.left)
            throw SealingError("the data unpacks to more than the limit");
        state.left -= delivered.size();
        // A member that is cut off leaves zlib with nothing to do.
        state.ended = status == Z_STREAM_END || status == Z_BUF_ERROR;
        if (status != Z_OK && !state.ended)
            throw SealingError("the data is damaged or not gzip");
        if (!delivered.empty())
            return delivered;
    }
    return {};
}

Bytes Decompress(ByteView data, std::size_t limit) {
    Inflater inflater(data, limit);
    Bytes output;
    ReserveLarge(output, std::min(ExpectedSize(data), limit));
    for (ByteView piece = inflater.Next(); !piece.empty(); piece = inflater.Next())
        Append(output, piece);
    return output;
}

std::string CompressToBase64(std::string_view text) {
    return ToBase64(Compress(AsBytes(text)));
}

std::string DecompressFromBase64(std::string_view base64) {
    return DecodeText(Decompress(DecodeBase64(base64)), TextEncoding::Utf8);
}

std::string Utf8ToBase64(std::string_view text) {
    return ToBase64(AsBytes(text));
}

std::string Base64ToUtf8(std::string_view base64) {
    return DecodeText(DecodeBase64(base64), TextEncoding::Utf8);
}

}  // namespace keyfold::CompressionUtil
