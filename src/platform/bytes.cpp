#include "platform/bytes.h"

#include <stdexcept>

#include <QByteArray>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace keyfold {
namespace {

QByteArray Borrow(ByteView bytes) {
    return QByteArray::fromRawData(AsText(bytes).data(), std::ssize(bytes));
}

}  // namespace

std::string ToBase64(ByteView bytes) {
    return Borrow(bytes).toBase64().toStdString();
}

std::optional<Bytes> FromBase64(std::string_view text) {
    constexpr std::size_t kGroupSize = 4;
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.size() % kGroupSize != 0)
        return std::nullopt;
    const auto result =
        QByteArray::fromBase64Encoding(Borrow(AsBytes(digits)), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return Bytes(result.decoded.begin(), result.decoded.end());
}

std::string ToHex(ByteView bytes) {
    return Borrow(bytes).toHex().toStdString();
}

bool EqualInConstantTime(std::string_view a, std::string_view b) {
    // Comparing digests hides the lengths as well.
    return CRYPTO_memcmp(Sha256(AsBytes(a)).data(), Sha256(AsBytes(b)).data(), SHA256_DIGEST_LENGTH) == 0;
}

Bytes Sha256(ByteView bytes) {
    Bytes digest(SHA256_DIGEST_LENGTH);
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    return digest;
}

}  // namespace keyfold
