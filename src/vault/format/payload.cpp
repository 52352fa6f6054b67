#include "vault/format/payload.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/large_buffer.h"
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
constexpr int kMostLengthBytes = 5;

/// Where in the trailer each byte of the two lengths lies, lowest byte first.
constexpr std::array<std::size_t, 4> kEntriesLengthAt = {2, 3, 1, 4};
constexpr std::array<std::size_t, 2> kSettingsLengthAt = {0, 5};
constexpr std::size_t kTrailerSize = kEntriesLengthAt.size() + kSettingsLengthAt.size();
constexpr std::size_t kLargestSettings = 0xFFFF;

void AppendString(Bytes& target, std::string_view text) {
    Append(target, kStringPrefix);
    std::size_t length = text.size();
    for (; length >= kMoreLength; length >>= kLengthBitsPerByte)
        target.push_back(length | kMoreLength);
    target.push_back(length);
    Append(target, AsBytes(text));
    target.push_back(kMessageEnd);
}

void Scatter(std::size_t length, std::span<const std::size_t> places, std::span<std::uint8_t> trailer) {
    for (std::size_t i = 0; i < places.size(); ++i)
        trailer[places[i]] = length >> (8 * i);
}

std::size_t Gather(std::span<const std::size_t> places, ByteView trailer) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < places.size(); ++i)
        length |= std::size_t{trailer[places[i]]} << (8 * i);
    return length;
}

}  // namespace

Bytes FormatString(std::string_view text) {
    Bytes record;
    AppendString(record, text);
    return record;
}

std::optional<std::string_view> ParseString(ByteView record) {
    if (!AsText(record).starts_with(AsText(kStringPrefix)))
        return std::nullopt;
    record = record.subspan(kStringPrefix.size());

    std::size_t length = 0;
    bool more = true;
    for (int i = 0; more; ++i) {
        if (i == kMostLengthBytes || record.empty())
            return std::nullopt;
        more = record[0] >= kMoreLength;
        length |= static_cast<std::size_t>(record[0] % kMoreLength) << (kLengthBitsPerByte * i);
        record = record.subspan(1);
    }
    if (length >= record.size() || record[length] != kMessageEnd)
        return std::nullopt;
    return AsText(record.first(length));
}

Bytes SerializeStores(const VaultStores& stores) {
    const Bytes settings = FormatString(VaultJson::Write(stores.settings));
    const std::string entries = VaultJson::Write(stores.entries);

    Bytes payload;
    ReserveLarge(payload, kStringPrefix.size() + kMostLengthBytes + entries.size() + sizeof kMessageEnd +
                              settings.size() + kTrailerSize);
    AppendString(payload, entries);
    std::array<std::uint8_t, kTrailerSize> trailer{};
    Scatter(payload.size(), kEntriesLengthAt, trailer);
    Scatter(settings.size(), kSettingsLengthAt, trailer);
    Append(payload, settings);
    Append(payload, trailer);

    if (settings.size() > kLargestSettings)
        throw std::length_error("the settings are too large for the vault file");
    return payload;
}

std::optional<VaultStores> DeserializeStores(ByteView payload) {
    if (payload.size() < kTrailerSize)
        return std::nullopt;
    const std::size_t entries_size = Gather(kEntriesLengthAt, payload.last(kTrailerSize));
    const std::size_t settings_size = Gather(kSettingsLengthAt, payload.last(kTrailerSize));
    if (entries_size + settings_size > payload.size() - kTrailerSize)
        return std::nullopt;

    const std::optional entries_json = ParseString(payload.first(entries_size));
    const std::optional settings_json = ParseString(payload.subspan(entries_size, settings_size));
    if (!entries_json || !settings_json)
        return std::nullopt;

    std::optional settings = VaultJson::ReadAppDataStore(*settings_json);
    std::optional entries = VaultJson::ReadEntryStore(*entries_json);
    if (!settings || settings->records.empty() || !entries)
        return std::nullopt;
    return VaultStores{std::move(*settings), std::move(*entries)};
}

}  // namespace keyfold::VaultFormat
