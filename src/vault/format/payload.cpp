/*
 * Builds and reads the payload: a string record with the entries' JSON, another with the settings'
 * JSON, and a trailer that holds the size of each record. The plain writer and the compressing
 * writer have to produce the same layout, so they share the header, the trailer and the size
 * check. Reading goes forward only: the entries' text streams from the source into the JSON
 * parser, and what follows is collected whole, because the settings can be found only through the
 * trailer at the very end.
 */
#include "vault/format/payload.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/large_buffer.h"
#include "platform/read_ahead.h"
#include "sealing/compression_util.h"
#include "vault/format/vault_json.h"

namespace keyfold::VaultFormat {
namespace {

// clang-format off
constexpr auto kStringPrefix = std::to_array<std::uint8_t>({
    0x00,                    // the serialisation header,
    0x01, 0x00, 0x00, 0x00,  // with root object 1,
    0xFF, 0xFF, 0xFF, 0xFF,  // header -1
    0x01, 0x00, 0x00, 0x00,  // and version 1
    0x00, 0x00, 0x00, 0x00,  // point 0;
    0x06,                    // a string,
    0x01, 0x00, 0x00, 0x00,  // which is object 1
});
// clang-format on
constexpr std::uint8_t kMessageEnd = 0x0B;

/// A string's length is stored seven bits to a byte, lowest first; the eighth bit says that more follow.
constexpr int kLengthBitsPerByte = 7;
constexpr std::uint8_t kMoreLength = 0x80;
// Five bytes carry up to 35 bits of length, which also bounds the reader's loop and its shift.
constexpr int kMostLengthBytes = 5;

/// Where in the trailer each byte of the two lengths lies, lowest byte first.
constexpr std::array<std::size_t, 4> kEntriesLengthAt = {2, 3, 1, 4};
// Together the two tables must name each trailer index from 0 to 5 once. An entries size of
// 0x012345 puts 0x45 at index 2, 0x23 at 3, 0x01 at 1 and 0x00 at 4; a settings size of 0x0203
// puts 0x03 at 0 and 0x02 at 5.
constexpr std::array<std::size_t, 2> kSettingsLengthAt = {0, 5};
constexpr std::size_t kTrailerSize = kEntriesLengthAt.size() + kSettingsLengthAt.size();
// The trailer has two bytes for this size, which counts the whole record with its header and end
// byte, not just the text.
constexpr std::size_t kLargestSettings = 0xFFFF;

/// What comes before a string record's text.
void AppendStringHeader(Bytes& target, std::size_t length) {
    Append(target, kStringPrefix);
    // A length of 300 becomes 0xAC 0x02: the low seven bits, 44, with the flag set, then 300 >> 7
    // = 2. A length of zero still gets one byte.
    for (; length >= kMoreLength; length >>= kLengthBitsPerByte)
        target.push_back(length | kMoreLength);
    target.push_back(length);
}

void AppendString(Bytes& target, std::string_view text) {
    AppendStringHeader(target, text.size());
    Append(target, AsBytes(text));
    target.push_back(kMessageEnd);
}

void CheckSettingsSize(const Bytes& settings) {
    if (settings.size() > kLargestSettings)
        throw std::length_error("the settings are too large for the vault file");
}

void Scatter(std::size_t length, std::span<const std::size_t> places, std::span<std::uint8_t> trailer) {
    for (std::size_t i = 0; i < places.size(); ++i)
        trailer[places[i]] = length >> (8 * i);
}

std::array<std::uint8_t, kTrailerSize> TrailerFor(std::size_t entries_size, std::size_t settings_size) {
    std::array<std::uint8_t, kTrailerSize> trailer{};
    Scatter(entries_size, kEntriesLengthAt, trailer);
    Scatter(settings_size, kSettingsLengthAt, trailer);
    return trailer;
}

std::size_t Gather(std::span<const std::size_t> places, ByteView trailer) {
    std::size_t length = 0;
    // Each byte is widened before the shift: as an int, a top byte of 0x80 or more shifted by 24
    // would turn negative and fill the upper half of a 64-bit length with ones.
    for (std::size_t i = 0; i < places.size(); ++i)
        length |= std::size_t{trailer[places[i]]} << (8 * i);
    return length;
}

/// Reads a payload front to back.
class PieceReader {
public:
    // Keeps a reference, so `pieces` must outlive the reader; a temporary would dangle.
    explicit PieceReader(const PayloadPieces& pieces) : pieces_(pieces) {}

    /// Up to `most` bytes; empty only for none or at the end.
    ByteView Take(std::size_t most) {
        // This must not fetch a piece: it is how the entries' text ends for the parser while the
        // payload itself goes on.
        if (most == 0)
            return {};
        // Fetching invalidates the views handed out before, so it waits until the current piece is
        // used up. A request that reaches past the piece gets only what is left of it, so callers
        // that need more must call again.
        if (piece_.empty())
            piece_ = pieces_();
        const ByteView taken = piece_.first(std::min(most, piece_.size()));
        piece_ = piece_.subspan(taken.size());
        taken_ += taken.size();
        return taken;
    }

    std::optional<std::uint8_t> TakeByte() {
        const ByteView taken = Take(1);
        return taken.empty() ? std::nullopt : std::optional(taken.front());
    }

    Bytes TakeRest() {
        Bytes rest;
        for (ByteView piece = Take(SIZE_MAX); !piece.empty(); piece = Take(SIZE_MAX))
            Append(rest, piece);
        return rest;
    }

    [[nodiscard]] std::size_t Taken() const { return taken_; }

private:
    const PayloadPieces& pieces_;
    ByteView piece_;
    std::size_t taken_ = 0;
};

PayloadPieces OnePiece(ByteView payload) {
    // The first call hands out the whole payload and leaves an empty view behind, which later
    // calls return as the end. The bytes are not copied and must outlive the function.
    return [payload]() mutable { return std::exchange(payload, {}); };
}

/// The length of the text of the string record that begins here, or nothing for anything else.
std::optional<std::size_t> TakeStringHeader(PieceReader& record) {
    for (const std::uint8_t expected : kStringPrefix)
        if (record.TakeByte() != expected)
            return std::nullopt;
    std::size_t length = 0;
    bool more = true;
    for (int i = 0; more; ++i) {
        const std::optional<std::uint8_t> byte = record.TakeByte();
        // A sixth length byte is refused whatever it holds. Within the limit, 0xAC 0x02 gives 44 +
        // (2 << 7) = 300.
        if (i == kMostLengthBytes || !byte)
            return std::nullopt;
        more = *byte >= kMoreLength;
        length |= static_cast<std::size_t>(*byte % kMoreLength) << (kLengthBitsPerByte * i);
    }
    return length;
}

}  // namespace

Bytes FormatString(std::string_view text) {
    Bytes record;
    AppendString(record, text);
    return record;
}

std::optional<std::string_view> ParseString(ByteView record) {
    const PayloadPieces pieces = OnePiece(record);
    PieceReader reader(pieces);
    const std::optional<std::size_t> length = TakeStringHeader(reader);
    if (!length)
        return std::nullopt;
    record = record.subspan(reader.Taken());
    // The end byte must follow the text directly, so with 10 bytes left the text can have at most
    // 9. Anything after the end byte is ignored.
    if (*length >= record.size() || record[*length] != kMessageEnd)
        return std::nullopt;
    return AsText(record.first(*length));
}

Bytes SerializeStores(const VaultStores& stores) {
    const Bytes settings = FormatString(VaultJson::Write(stores.settings));
    const std::string entries = VaultJson::Write(stores.entries);

    Bytes payload;
    ReserveLarge(payload, kStringPrefix.size() + kMostLengthBytes + entries.size() + sizeof kMessageEnd +
                              settings.size() + kTrailerSize);
    AppendString(payload, entries);
    // Taken after the end byte, so it is also the offset at which the settings' record starts.
    const std::size_t entries_size = payload.size();
    Append(payload, settings);
    Append(payload, TrailerFor(entries_size, settings.size()));
    CheckSettingsSize(settings);
    return payload;
}

Bytes CompressStores(const VaultStores& stores) {
    const Bytes settings = FormatString(VaultJson::Write(stores.settings));
    // Checked first, so that oversized settings throw before the entries are packed.
    CheckSettingsSize(settings);

    // The entries' text is packed while it is written; its length, which comes before it, is packed last.
    std::size_t text_size = 0;
    ReadAhead text([&](const std::function<void(ByteView)>& put) {
        VaultJson::Write(stores.entries, [&](std::string_view piece) {
            text_size += piece.size();
            put(AsBytes(piece));
        });
    });
    std::array<CompressionUtil::PackedPart, 3> parts;
    // The middle part is packed first because `text_size` is complete only when the text has been
    // written to its end. The index in `parts`, not the order of packing, decides where each part
    // lands.
    parts[1] = CompressionUtil::PackPart([&] { return text.Next(); }, /*is_last=*/false);

    Bytes head;
    AppendStringHeader(head, text_size);
    parts[0] = CompressionUtil::PackPart(head, /*is_last=*/false);

    Bytes tail = {kMessageEnd};
    Append(tail, settings);
    // Sizes count unpacked bytes: header, text and the end byte, the same sum that
    // `SerializeStores` reads off its payload.
    Append(tail, TrailerFor(head.size() + text_size + sizeof kMessageEnd, settings.size()));
    parts[2] = CompressionUtil::PackPart(tail, /*is_last=*/true);
    return CompressionUtil::JoinParts(parts);
}

std::optional<VaultStores> DeserializeStores(ByteView payload) {
    return DeserializeStores(OnePiece(payload));
}

std::optional<VaultStores> DeserializeStores(const PayloadPieces& payload) {
    // The entries' text, nearly all of the payload, goes straight to the parser.
    PieceReader reader(payload);
    const std::optional<std::size_t> text_length = TakeStringHeader(reader);
    if (!text_length)
        return std::nullopt;
    std::size_t text_left = *text_length;
    std::optional entries = VaultJson::ReadEntryStore([&] {
        const ByteView piece = reader.Take(text_left);
        text_left -= piece.size();
        return AsText(piece);
    });
    // `text_left` stays above zero when the payload ends inside the text or the parser stops
    // before the text does.
    if (!entries || text_left != 0 || reader.TakeByte() != kMessageEnd)
        return std::nullopt;

    // By the lengths in the trailer, the entries' record may run on past its end; the settings' follows.
    const std::size_t entries_read = reader.Taken();
    const Bytes rest = reader.TakeRest();
    if (rest.size() < kTrailerSize)
        return std::nullopt;
    const std::size_t entries_size = Gather(kEntriesLengthAt, ByteView(rest).last(kTrailerSize));
    const std::size_t settings_size = Gather(kSettingsLengthAt, ByteView(rest).last(kTrailerSize));
    // If 1000 bytes are read and 206 remain, 200 precede the trailer: sizes of 1000 and 200 just
    // fit, and 1010 and 190 skip a gap of 10. The first test keeps the subtraction below from
    // wrapping, the second keeps the subspan inside `rest`.
    if (entries_size < entries_read ||
        entries_size + settings_size > entries_read + rest.size() - kTrailerSize)
        return std::nullopt;

    const std::optional settings_json =
        ParseString(ByteView(rest).subspan(entries_size - entries_read, settings_size));
    if (!settings_json)
        return std::nullopt;
    std::optional settings = VaultJson::ReadAppDataStore(*settings_json);
    if (!settings || settings->records.empty())
        return std::nullopt;
    return VaultStores{std::move(*settings), std::move(*entries)};
}

}  // namespace keyfold::VaultFormat
