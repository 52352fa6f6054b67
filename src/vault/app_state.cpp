#include "vault/app_state.h"

#include <span>

namespace keyfold {

AppState::AppState(std::filesystem::path data_path, ProviderFactory make_provider)
    : data_path_(std::move(data_path)), make_provider_(std::move(make_provider)) {}

AppDataStore* AppState::Settings() {
    return stores_ ? &stores_->settings : nullptr;
}

EntryStore* AppState::Entries() {
    return stores_ ? &stores_->entries : nullptr;
}

AppRecord* AppState::GetRecord() {
    return stores_ && !stores_->settings.records.empty() ? &stores_->settings.Current() : nullptr;
}

void AppState::InitStores() {
    stores_ = VaultStores::Empty();
}

std::optional<VaultStores> AppState::SetStores(VaultStores stores) {
    return std::exchange(stores_, std::move(stores));
}

std::optional<VaultStores> AppState::ClearStores() {
    return std::exchange(stores_, std::nullopt);
}

std::optional<VaultStores> AppState::TakeSnapshot(const NetworkTime& time) {
    std::optional<VaultStores> snapshot = TakeSnapshotWithoutEntries(time);
    if (snapshot)
        snapshot->entries.entries = DeepCopy(stores_->entries.entries);
    return snapshot;
}

Task<std::optional<PackedStores>> AppState::TakeSnapshotInSlices(const NetworkTime& time,
                                                                 Scheduler& scheduler) {
    // A few milliseconds of packing.
    constexpr std::size_t kSlice = 16'384;
    std::optional<VaultStores> stores = TakeSnapshotWithoutEntries(time);
    if (!stores)
        co_return std::nullopt;
    PackedStores snapshot{.stores = std::move(*stores)};
    snapshot.entries.Reserve(last_pack_bytes_ + last_pack_bytes_ / 8);
    // The list may change between slices, so that more than one are taken from a copy of it.
    const EntryList& live = stores_->entries.entries;
    const EntryList copied = live.size() > kSlice ? live : EntryList();
    const std::span<const EntryPtr> entries = copied.empty() ? std::span(live) : std::span(copied);
    for (std::size_t start = 0; start < entries.size(); start += kSlice) {
        if (start > 0)
            co_await scheduler.Delay(0s);
        for (const EntryPtr& entry : entries.subspan(start, std::min(kSlice, entries.size() - start)))
            snapshot.entries.Add(*entry);
    }
    last_pack_bytes_ = snapshot.entries.Bytes();
    co_return snapshot;
}

std::optional<VaultStores> AppState::TakeSnapshotWithoutEntries(const NetworkTime& time) {
    AppRecord* record = GetRecord();
    if (record == nullptr)
        return std::nullopt;
    // Markers are never changed in place, so they can be shared.
    VaultStores snapshot{stores_->settings, {.markers = stores_->entries.markers}};
    snapshot.settings.Current().MarkSaved(time);
    record->last_saved = snapshot.settings.Current().last_saved;
    return snapshot;
}

void AppState::EnsureProviders() {
    const auto ensure = [this](SyncMode target, void (AppState::*store_tokens)(std::string, std::string)) {
        if (providers_.contains(target))
            return;
        providers_[target] = make_provider_(target, *this);
        if (store_tokens != nullptr)
            providers_[target]->SetTokenCallback(std::bind_front(store_tokens, this));
    };
    ensure(SyncMode::TargetA, &AppState::StoreProviderATokens);
    ensure(SyncMode::TargetB, &AppState::StoreProviderBTokens);
    ensure(SyncMode::TargetC, &AppState::StoreProviderCTokens);
    ensure(SyncMode::TargetFolder, nullptr);
}

SyncProvider& AppState::GetProvider(SyncMode target) const {
    return *providers_.at(target == SyncMode::TargetNone ? SyncMode::TargetA : target);
}

SyncProvider& AppState::GetActiveProvider() {
    const AppRecord* record = GetRecord();
    return GetProvider(record != nullptr ? record->GetSyncMode() : SyncMode::TargetNone);
}

void AppState::StoreProviderATokens(std::string access, std::string refresh) {
    StoreTokens(&AppRecord::provider_a_tokens, {std::move(access), std::move(refresh)});
}

void AppState::StoreProviderBTokens(std::string access, std::string refresh) {
    StoreTokens(&AppRecord::provider_b_tokens, {std::move(access), std::move(refresh)});
}

void AppState::StoreProviderCTokens(std::string access, std::string refresh) {
    StoreTokens(&AppRecord::provider_c_tokens, {std::move(access), std::move(refresh)});
}

void AppState::StoreTokens(TokenPair AppRecord::*member, TokenPair tokens) {
    AppRecord* record = GetRecord();
    if (record == nullptr)
        return;
    const bool refresh_changed = (record->*member).refresh != tokens.refresh;
    record->*member = std::move(tokens);
    if (refresh_changed && refresh_token_changed_)
        refresh_token_changed_();
}

void AppState::RestoreTokens() {
    const AppRecord* record = GetRecord();
    if (record == nullptr)
        return;
    GetProviderA().SetTokens(record->provider_a_tokens.access, record->provider_a_tokens.refresh);
    GetProviderB().SetTokens(record->provider_b_tokens.access, record->provider_b_tokens.refresh);
    GetProviderC().SetTokens(record->provider_c_tokens.access, record->provider_c_tokens.refresh);
}

void AppState::SignOutProviderA() {
    GetProviderA().SignOut();
    StoreProviderATokens({}, {});
}

void AppState::SignOutProviderB() {
    GetProviderB().SignOut();
    StoreProviderBTokens({}, {});
}

void AppState::SignOutProviderC() {
    GetProviderC().SignOut();
    StoreProviderCTokens({}, {});
}

}  // namespace keyfold
