/*
 * Derives the names of an account's files on a sync target: the address is normalised and hashed,
 * and part of the digest goes between the product name and a suffix. Without an address the fixed
 * fallback names apply.
 */
#include "vault/remote/vault_names.h"

#include <QString>

#include "platform/bytes.h"

namespace keyfold::VaultNames {
namespace {

// Eight bytes print as sixteen digits. Another length would rename every account's files, and
// existing copies would not be found under the new names.
constexpr std::size_t kHashBytes = 8;

std::string RemoteName(const AppRecord* record, std::string_view suffix, std::string_view fallback) {
    const std::optional<std::string> hash = GetUserHash(record);
    if (!hash)
        return std::string(fallback);
    return std::string(Product::kName).append("-").append(*hash).append(suffix);
}

}  // namespace

std::string Normalize(std::string_view account) {
    return QString::fromUtf8(account.data(), std::ssize(account)).trimmed().toLower().toStdString();
}

std::string AccountOf(const AppRecord* record) {
    return record != nullptr ? Normalize(record->name) : std::string();
}

std::optional<std::string> GetUserHash(const AppRecord* record) {
    const std::string account = AccountOf(record);
    if (account.empty())
        return std::nullopt;
    const Bytes digest = Sha256(AsBytes(account));
    return ToHex(ByteView(digest).first(kHashBytes));
}

std::string GetDataFileName(const AppRecord* record) {
    return RemoteName(record, ".dat", kVaultFile);
}

std::string GetExportFileName(const AppRecord* record) {
    return RemoteName(record, ".xlsx", kFallbackWorkbook);
}

std::string GetSyncTargetName(const AppRecord* record) {
    if (record == nullptr || !record->AnySyncTarget())
        return {};
    // The mode's number keeps equal file names at two targets apart, as in "1:" and "2:" before
    // the same name.
    return std::to_string(static_cast<int>(record->GetSyncMode())) + ':' + GetDataFileName(record);
}

}  // namespace keyfold::VaultNames
