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

Bytes Decompress(ByteView data, std::size_t limit) {
    z_stream stream = StreamOver(data, std::numeric_limits<uInt>::max());
    if (inflateInit2(&stream, kWindowBits) != Z_OK)
        throw SealingError("the decompressor cannot be set up");
    const StreamGuard guard(&stream, inflateEnd);

    Bytes output;
    ReserveLarge(output, std::min(ExpectedSize(data), limit));
    Bytes transfer(kTransferSize);
    int status = Z_OK;
    while (status == Z_OK) {
        SetOutput(stream, transfer);
        status = inflate(&stream, Z_NO_FLUSH);
        const ByteView delivered = ByteView(transfer).first(transfer.size() - stream.avail_out);
        if (delivered.size() > limit - output.size())
            throw SealingError("the data unpacks to more than the limit");
        Append(output, delivered);
    }
    const bool cut_off = status == Z_BUF_ERROR;
    if (status != Z_STREAM_END && !cut_off)
        throw SealingError("the data is damaged or not gzip");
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
