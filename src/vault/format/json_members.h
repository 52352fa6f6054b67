#pragma once

#include <concepts>
#include <string_view>

#include "vault/app_data_store.h"
#include "vault/entry_store.h"
#include "vault/format/vault_json.h"

/// The stored members of each record, by name and in order; the one list that readers and writers share.
/// `VisitMembers` calls `visit(name, member)` for each.
namespace keyfold::VaultJson {

using namespace std::string_view_literals;

template <class T, class Record>
concept MaybeConst = std::same_as<std::remove_const_t<T>, Record>;

/// Where a reader puts one of the times in an `AheadSlot`, which makes room for them only once one comes.
struct AheadPlace {
    AheadSlot* slot;
    std::optional<Timestamp> AheadTimes::*time;

    void Put(Timestamp value) const {
        AheadTimes times = **slot;
        times.*time = value;
        slot->Set(times);
    }
};

void VisitMembers(MaybeConst<EntryField> auto& field, auto visit) {
    visit("Label"sv, field.label);
    visit("Value"sv, field.value);
}

void VisitMembers(MaybeConst<Entry> auto& entry, auto visit) {
    visit("Id"sv, entry.id);
    visit("Title"sv, entry.title);
    visit("UserName"sv, entry.user_name);
    visit("Url"sv, entry.url);
    visit("ExtraText"sv, entry.extra_text);
    visit("Fields"sv, entry.fields);
    visit("Memo"sv, entry.memo);
    visit("Modified"sv, entry.modified);
    if constexpr (std::is_const_v<std::remove_reference_t<decltype(entry)>>) {
        visit("TakenFrom"sv, entry.ahead->taken_from);
        visit("Follows"sv, entry.ahead->follows);
    } else {
        visit("TakenFrom"sv, AheadPlace{&entry.ahead, &AheadTimes::taken_from});
        visit("Follows"sv, AheadPlace{&entry.ahead, &AheadTimes::follows});
    }
}

void VisitMembers(MaybeConst<RemovedEntry> auto& removed, auto visit) {
    visit("Removed"sv, removed.removed);
    VisitMembers(removed.entry, visit);
}

void VisitMembers(MaybeConst<EntryStore> auto& store, auto visit) {
    visit("LeadingFiller"sv, store.leading_filler);
    visit("Entries"sv, store.entries);
    visit("TrailingFiller"sv, store.trailing_filler);
}

void VisitMembers(MaybeConst<AppRecord> auto& record, auto visit) {
    visit("LockMode"sv, record.lock_mode);
    visit("AppPassword"sv, record.app_password);
    visit("Name"sv, record.name);
    visit("SyncProviderA"sv, record.sync_provider_a);
    visit("SyncProviderB"sv, record.sync_provider_b);
    visit("SyncProviderC"sv, record.sync_provider_c);
    visit("SyncRemoteFolder"sv, record.sync_remote_folder);
    visit("CharacterKey"sv, record.character_key);
    visit("AutoLockIndex"sv, record.auto_lock_index);
    visit("ProviderAAccessToken"sv, record.provider_a_tokens.access);
    visit("ProviderARefreshToken"sv, record.provider_a_tokens.refresh);
    visit("ProviderBAccessToken"sv, record.provider_b_tokens.access);
    visit("ProviderBRefreshToken"sv, record.provider_b_tokens.refresh);
    visit("ProviderCAccessToken"sv, record.provider_c_tokens.access);
    visit("ProviderCRefreshToken"sv, record.provider_c_tokens.refresh);
    visit("RemoteFolderUrl"sv, record.remote_folder_url);
    visit("RemoteFolderUser"sv, record.remote_folder_user);
    visit("RemoteFolderPassword"sv, record.remote_folder_password);
    visit("LastSaved"sv, record.last_saved);
    visit("VaultId"sv, record.vault_id);
}

void VisitMembers(MaybeConst<AppDataStore> auto& store, auto visit) {
    visit("LeadingFiller"sv, store.leading_filler);
    visit("Records"sv, store.records);
    visit("TrailingFiller"sv, store.trailing_filler);
}

}  // namespace keyfold::VaultJson
