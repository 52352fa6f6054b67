#include "sync/folder/remote_folder_credentials.h"

#include "platform/url.h"
#include "sealing/protected_string.h"
#include "vault/app_state.h"

namespace keyfold {

std::string RemoteFolderAccount::GetAuthorizationValue() const {
    return "Basic " + ToBase64(AsBytes(user + ':' + password));
}

std::string RemoteFolderCredentials::Protect(std::string_view text) const {
    return ProtectedString::Protect(blob_, text, TextEncoding::Utf8);
}

std::string RemoteFolderCredentials::Unprotect(std::string_view value) const {
    return ProtectedString::Unprotect(blob_, value, TextEncoding::Utf8);
}

RemoteFolderAccount RemoteFolderCredentials::GetAccount() const {
    const AppRecord* const record = state_.GetRecord();
    if (record == nullptr)
        return {};
    return {.url = Unprotect(record->remote_folder_url),
            .user = Unprotect(record->remote_folder_user),
            .password = Unprotect(record->remote_folder_password)};
}

void RemoteFolderCredentials::SetAccount(const RemoteFolderAccount& account) {
    state_.GetRecord()->SetRemoteFolderValues(Protect(account.url), Protect(account.user),
                                              Protect(account.password));
}

bool RemoteFolderCredentials::IsConfigured() const {
    const RemoteFolderAccount account = GetAccount();
    return !account.url.empty() && !account.user.empty();
}

std::string RemoteFolderCredentials::GetBaseUrl() const {
    std::string url = GetAccount().url;
    if (url.empty())
        return {};
    if (!url.ends_with('/'))
        url += '/';
    return url + Url::Encode(AppState::kRemoteFolderName) + '/';
}

std::string RemoteFolderCredentials::GetUrl(std::string_view name) const {
    return GetBaseUrl() + Url::Encode(name);
}

}  // namespace keyfold
