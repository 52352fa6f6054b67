#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "vault/timestamp.h"

namespace keyfold {

class NetworkTime;

enum class LockMode { EmailCode = 0, AppPassword = 1, External = 2 };

/// The sync targets.
enum class SyncMode { TargetNone = 0, TargetA = 1, TargetB = 2, TargetC = 3, TargetFolder = 4 };

/// A cloud provider's tokens, in the protected form in which it hands them over. Empty means none.
struct TokenPair {
    std::string access;
    std::string refresh;

    bool operator==(const TokenPair&) const = default;
};

/// All that the vault keeps about the user and the synchronisation. Assigning to a member is not tracked;
/// the setters raise `dirty` when they change something.
struct AppRecord {
    /// In characters, which are all ASCII. With the remote folder's limits it keeps the record well below
    /// what the vault file can hold.
    static constexpr int kLongestAppPassword = 1'024;
    /// How much an unlock input takes: a pasted password is cut where the chosen one was, and one that was
    /// chosen before there was a limit still fits.
    [[nodiscard]] static int InputLengthFor(const std::string& app_password) {
        return std::max(kLongestAppPassword, static_cast<int>(app_password.size()));
    }

    LockMode lock_mode = LockMode::EmailCode;
    /// Absent until the first run is through; empty when the user has none.
    std::optional<std::string> app_password;
    /// The account's e-mail address.
    std::string name;
    bool sync_provider_a = false;
    bool sync_provider_b = false;
    bool sync_provider_c = false;
    bool sync_remote_folder = false;
    int character_key = 0;
    int auto_lock_index = 0;
    TokenPair provider_a_tokens;
    TokenPair provider_b_tokens;
    TokenPair provider_c_tokens;
    /// These three are protected strings.
    std::string remote_folder_url;
    std::string remote_folder_user;
    std::string remote_folder_password;
    Timestamp last_saved = kMinTimestamp;
    /// A remote copy with another identifier belongs to another vault.
    std::string vault_id;
    /// Not stored.
    bool dirty = false;

    void SetLockMode(LockMode value);
    /// Sets the app password.
    void SetSecretText(std::optional<std::string> value);
    void SetName(std::string value);
    void SetSyncProviderA(bool value);
    void SetSyncProviderB(bool value);
    void SetSyncProviderC(bool value);
    void SetSyncRemoteFolder(bool value);
    void SetCharacterKey(int value);
    void SetAutoLockIndex(int value);
    void SetVaultId(std::string value);
    /// Raises `dirty` whatever the values.
    void SetRemoteFolderValues(std::string url, std::string user, std::string password);

    /// Takes over the three providers' tokens, without raising `dirty`.
    void CopyTokensFrom(const AppRecord& other);

    /// The lock mode, after one that cannot work has been replaced by `EmailCode`.
    LockMode GetLockMode();

    [[nodiscard]] bool AnySyncTarget() const;
    /// The chosen target. Of several flags, B counts first, then C, the remote folder and A.
    [[nodiscard]] SyncMode GetSyncMode() const;

    /// Draws a new identifier without raising `dirty`.
    void NewVaultId();
    [[nodiscard]] bool SameVaultId(std::string_view other) const { return vault_id == other; }

    /// Stamps `last_saved` and clears `dirty`.
    void MarkSaved(const NetworkTime& time);
    [[nodiscard]] bool IsDirty() const { return dirty; }

    bool operator==(const AppRecord&) const = default;
};

}  // namespace keyfold
