#pragma once

#include <string>
#include <string_view>

namespace keyfold {

class AppState;
class SealedBlob;

/// Where the remote folder is, and who may use it, in plain text.
struct RemoteFolderAccount {
    /// In UTF-16 units, as they are typed. Together they keep the settings record well below what the vault
    /// file can hold, whatever the characters.
    static constexpr int kLongestUrl = 2'048;
    static constexpr int kLongestUser = 256;
    static constexpr int kLongestPassword = 1'024;

    std::string url;
    std::string user;
    std::string password;

    /// The value of the `Authorization` header, in the Basic scheme.
    [[nodiscard]] std::string GetAuthorizationValue() const;

    bool operator==(const RemoteFolderAccount&) const = default;
};

/// The account that the settings record holds, read anew at each call. The empty string stands for no value,
/// and for one that does not unprotect.
class RemoteFolderCredentials {
public:
    RemoteFolderCredentials(SealedBlob& blob, AppState& state) : blob_(blob), state_(state) {}

    /// Any Unicode text survives these two.
    [[nodiscard]] std::string Protect(std::string_view text) const;
    [[nodiscard]] std::string Unprotect(std::string_view value) const;

    [[nodiscard]] RemoteFolderAccount GetAccount() const;
    /// Puts `account` into the record, which must exist.
    void SetAccount(const RemoteFolderAccount& account);

    /// Whether there is an address and a user. The password may be empty.
    [[nodiscard]] bool IsConfigured() const;

    /// The address of Keyfold's own folder below the stored one, with a closing slash.
    [[nodiscard]] std::string GetBaseUrl() const;
    /// The address of a file in that folder.
    [[nodiscard]] std::string GetUrl(std::string_view name) const;

    [[nodiscard]] std::string GetAuthorizationValue() const { return GetAccount().GetAuthorizationValue(); }

private:
    SealedBlob& blob_;
    AppState& state_;
};

}  // namespace keyfold
