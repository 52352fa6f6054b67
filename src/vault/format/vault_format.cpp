/*
 * Turns the stores into a finished blob and back, and reports the stage at which either direction
 * failed. Saving compresses the payload, seals it and appends the checksum; loading undoes these
 * steps in reverse, with a second route for containers that lack the sealer's magic. Both
 * directions keep a `failure` status that is set ahead of the step it describes, so one handler at
 * the end can name whatever threw.
 */
#include "vault/format/vault_format.h"

#include "platform/read_ahead.h"
#include "sealing/compression_util.h"
#include "sealing/payload_cipher.h"
#include "sealing/sealed_blob.h"
#include "vault/format/payload.h"

namespace keyfold::VaultFormat {
namespace {

constexpr int kLegacyIterations = 978;

// Order matters, as the sum shifts after each byte and drops the bit that leaves the top: 0x81
// gives 0x02, and a following 0x01 gives (0x02 ^ 0x01) << 1 = 0x06.
std::uint8_t Checksum(ByteView data) {
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : data)
        checksum = (checksum ^ byte) << 1;
    return checksum;
}

std::optional<Bytes> OpenContainer(ByteView container, const SealedBlob& sealer) {
    if (sealer.HasMagic(container))
        return sealer.Open(container);
    // This also shortens `container`, so that `Decrypt` gets the data without the key and its
    // length byte.
    const std::optional<std::string> password = TakeLegacyKey(container);
    if (!password)
        return std::nullopt;
    return PayloadCipher::Decrypt(container, *password, kLegacyIterations);
}

}  // namespace

VaultBlobResult BuildSaveBlob(VaultStores stores, SealedBlob& sealer) {
    VaultStatus failure = VaultStatus::SerializeFailed;
    try {
        // `DeserializeStores` rejects a payload without settings records, so such a vault must not
        // be written.
        if (stores.settings.records.empty())
            return {failure};
        stores.entries.RefreshNoise();
        stores.settings.RefreshNoise();
        Bytes compressed;
        try {
            compressed = CompressStores(stores);
        } catch (const SealingError&) {
            // Only a `SealingError` counts as a compression failure; other exceptions, such as the
            // `std::length_error` for oversized settings, stay `SerializeFailed`.
            failure = VaultStatus::CompressFailed;
            throw;
        }

        failure = VaultStatus::SealFailed;
        std::optional<Bytes> blob = sealer.Seal(compressed);
        if (!blob)
            return {failure};

        failure = VaultStatus::ChecksumFailed;
        AppendChecksum(*blob);
        return {VaultStatus::Ok, std::move(*blob)};
    } catch (const std::exception& error) {
        return {failure, {}, error.what()};
    }
}

VaultLoadResult Load(std::optional<ByteView> data, const SealedBlob& sealer) {
    if (!data)
        return {VaultStatus::NoData};
    if (!VerifyChecksum(*data))
        return {VaultStatus::ChecksumMismatch};

    VaultStatus failure = VaultStatus::ContainerUnreadable;
    try {
        const std::optional<Bytes> compressed = OpenContainer(*data, sealer);
        if (!compressed)
            return {failure};

        // The payload is read while the rest is unpacked; whichever of the two fails names the failure.
        failure = VaultStatus::DecompressFailed;
        CompressionUtil::Inflater inflater(*compressed);
        ReadAhead unpacked([&] { return inflater.Next(); });
        // Unpacking happens inside the parser's calls, so the status switches around each fetch: a
        // throw from `Next` is a decompression failure, a throw between fetches a payload failure.
        const auto unpack = [&] {
            failure = VaultStatus::DecompressFailed;
            const ByteView piece = unpacked.Next();
            failure = VaultStatus::PayloadUnreadable;
            return piece;
        };
        std::optional<VaultStores> stores = DeserializeStores(unpack);
        if (!stores) {
            // Damage further on says more than a payload that it has garbled.
            while (!unpack().empty()) {
            }
            // Reached only when the rest unpacked without throwing; the last `unpack` then left
            // `PayloadUnreadable`.
            return {failure};
        }
        return {VaultStatus::Ok, std::move(stores)};
    } catch (const std::exception& error) {
        return {failure, std::nullopt, error.what()};
    }
}

std::string Describe(VaultStatus status, std::string_view reason) {
    std::string described(NameOf(status));
    if (!reason.empty())
        described.append(", ").append(reason);
    return described;
}

void AppendChecksum(Bytes& data) {
    data.push_back(Checksum(data));
}

bool VerifyChecksum(ByteView& data) {
    if (data.empty() || Checksum(data.first(data.size() - 1)) != data.back())
        return false;
    data = data.first(data.size() - 1);
    return true;
}

std::optional<std::string> TakeLegacyKey(ByteView& data) {
    // A lone zero byte passes `VerifyChecksum` and leaves an empty view, hence the first test. The
    // second makes room for the key and its length byte; on failure `data` is unchanged.
    if (data.empty() || data.back() >= data.size())
        return std::nullopt;
    const std::size_t length = data.back();
    const ByteView stored = data.last(length + 1).first(length);
    data = data.first(data.size() - length - 1);

    // The key is stored backwards with its bits inverted: 0x9D 0x9E, then the length 0x02, gives
    // "ab". A stored byte below 0x80 inverts to a non-ASCII value and becomes '?'.
    std::string password(stored.rbegin(), stored.rend());
    for (char& character : password) {
        const auto restored = static_cast<unsigned char>(~character);
        character = restored < 0x80 ? static_cast<char>(restored) : '?';
    }
    return password;
}

}  // namespace keyfold::VaultFormat
