#include "sealing/compression_util.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>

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

PackedPart PackPart(const std::function<ByteView()>& pieces, bool is_last) {
    // Raw deflate, without a wrapper: the member's is made once the parts are joined.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw SealingError("the compressor cannot be set up");
    const StreamGuard guard(&stream, deflateEnd);

    PackedPart part;
    Bytes transfer(kTransferSize);
    const auto deflate_all = [&](int flush) {
        int status = Z_OK;
        do {
            SetOutput(stream, transfer);
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR)
                throw SealingError("the compressor failed");
            Append(part.deflated, ByteView(transfer).first(transfer.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    for (ByteView piece = pieces(); !piece.empty(); piece = pieces()) {
        part.size += piece.size();
        if (part.size > kSizeLimit)
            throw SealingError("the data is too long");
        part.crc = crc32_z(part.crc, piece.data(), piece.size());
        stream.next_in = piece.data();
        stream.avail_in = static_cast<uInt>(piece.size());
        deflate_all(Z_NO_FLUSH);
    }
    deflate_all(is_last ? Z_FINISH : Z_SYNC_FLUSH);
    return part;
}

PackedPart PackPart(ByteView data, bool is_last) {
    return PackPart([data]() mutable { return std::exchange(data, {}); }, is_last);
}

Bytes JoinParts(std::span<const PackedPart> parts) {
    // No name, no time, no flags; the system is unknown.
    constexpr std::array<std::uint8_t, 10> kHeader = {0x1F, 0x8B, Z_DEFLATED, 0, 0, 0, 0, 0, 0, 0xFF};
    Bytes member(kHeader.begin(), kHeader.end());
    uLong crc = crc32_z(0, nullptr, 0);
    std::uint64_t size = 0;
    for (const PackedPart& part : parts) {
        Append(member, part.deflated);
        crc = crc32_combine(crc, part.crc, static_cast<z_off_t>(part.size));
        size += part.size;
    }
    if (size > kSizeLimit)
        throw SealingError("the data is too long");
    // The check and the length, lowest byte first; the length as it wraps at 32 bits.
    for (const std::uint64_t value : {std::uint64_t{crc}, size})
        for (int byte = 0; byte < 4; ++byte)
            member.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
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
