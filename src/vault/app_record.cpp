#include "vault/app_record.h"

#include "vault/network_time.h"
#include "vault/password_util.h"

namespace keyfold {
namespace {

/// Assigns, and tells whether that changed anything.
template <class T>
bool Change(T& member, T value) {
    if (member == value)
        return false;
    member = std::move(value);
    return true;
}

}  // namespace

void AppRecord::SetLockMode(LockMode value) {
    dirty |= Change(lock_mode, value);
}

void AppRecord::SetSecretText(std::optional<std::string> value) {
    dirty |= Change(app_password, std::move(value));
}

void AppRecord::SetName(std::string value) {
    dirty |= Change(name, std::move(value));
}

void AppRecord::SetSyncProviderA(bool value) {
    dirty |= Change(sync_provider_a, value);
}

void AppRecord::SetSyncProviderB(bool value) {
    dirty |= Change(sync_provider_b, value);
}

void AppRecord::SetSyncProviderC(bool value) {
    dirty |= Change(sync_provider_c, value);
}

void AppRecord::SetSyncRemoteFolder(bool value) {
    dirty |= Change(sync_remote_folder, value);
}

void AppRecord::SetCharacterKey(int value) {
    dirty |= Change(character_key, value);
}

void AppRecord::SetAutoLockIndex(int value) {
    dirty |= Change(auto_lock_index, value);
}

void AppRecord::SetVaultId(std::string value) {
    dirty |= Change(vault_id, std::move(value));
}

void AppRecord::SetRemoteFolderValues(std::string url, std::string user, std::string password) {
    remote_folder_url = std::move(url);
    remote_folder_user = std::move(user);
    remote_folder_password = std::move(password);
    dirty = true;
}

void AppRecord::CopyTokensFrom(const AppRecord& other) {
    provider_a_tokens = other.provider_a_tokens;
    provider_b_tokens = other.provider_b_tokens;
    provider_c_tokens = other.provider_c_tokens;
}

LockMode AppRecord::GetLockMode() {
    if (lock_mode != LockMode::AppPassword || !app_password || app_password->empty())
        lock_mode = LockMode::EmailCode;
    return lock_mode;
}

bool AppRecord::AnySyncTarget() const {
    return GetSyncMode() != SyncMode::TargetNone;
}

SyncMode AppRecord::GetSyncMode() const {
    if (sync_provider_b)
        return SyncMode::TargetB;
    if (sync_provider_c)
        return SyncMode::TargetC;
    if (sync_remote_folder)
        return SyncMode::TargetFolder;
    return sync_provider_a ? SyncMode::TargetA : SyncMode::TargetNone;
}

void AppRecord::NewVaultId() {
    constexpr int kVaultIdLevel = 10;
    vault_id = PasswordUtil::Generate(kVaultIdLevel);
}

void AppRecord::MarkSaved(const NetworkTime& time) {
    last_saved = time.Now();
    dirty = false;
}

}  // namespace keyfold
