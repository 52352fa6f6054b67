#include "sealing/text_encoding.h"

#include <algorithm>
#include <stdexcept>

#include <QStringDecoder>

namespace keyfold {
namespace {

constexpr char kStandIn = '?';

bool IsBeyondAscii(std::uint8_t byte) {
    return (byte & 0x80) != 0;
}

bool ContinuesCharacter(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

std::string RepairUtf8(ByteView bytes) {
    // Stateless makes a sequence cut off at the end count as malformed instead of waiting for more
    // input. ConvertInitialBom keeps a leading byte order mark, which the decoder would otherwise
    // drop.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return QString(decoder(QByteArrayView(bytes))).toStdString();
}

}  // namespace

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return ToBytes(text);
    Bytes bytes = ToBytes(RepairUtf8(AsBytes(text)));
    // Must come before the replacement, so that a character gives one question mark, not one per
    // byte: C3 A9 loses A9, then C3 is replaced.
    std::erase_if(bytes, ContinuesCharacter);
    std::ranges::replace_if(bytes, IsBeyondAscii, kStandIn);
    return bytes;
}

std::string DecodeText(ByteView bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return RepairUtf8(bytes);
    std::string text(AsText(bytes));
    // Bytes count singly here, so C3 A9 reads as two question marks.
    std::ranges::replace_if(text, IsBeyondAscii, kStandIn);
    return text;
}

Bytes DecodeBase64(std::string_view text) {
    std::optional<Bytes> bytes = FromBase64(text);
    if (!bytes)
        throw std::invalid_argument("the text is not Base64");
    return std::move(*bytes);
}

}  // namespace keyfold
