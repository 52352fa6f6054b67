#pragma once

#include <filesystem>
#include <map>

#include "platform/product.h"
#include "platform/scheduler.h"
#include "vault/remote/sync_provider.h"
#include "vault/vault_stores.h"

namespace keyfold {

/// Holds the open vault and the four sync providers for the whole run. Main thread only.
class AppState {
public:
    /// Makes the provider of a target, which may keep the reference to read the settings record.
    using ProviderFactory = std::function<std::shared_ptr<SyncProvider>(SyncMode target, AppState& state)>;

    static constexpr std::string_view kAppName = Product::kIdentifier;
    static constexpr std::string_view kRemoteFolderName = Product::kIdentifier;

    AppState(std::filesystem::path data_path, ProviderFactory make_provider);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    [[nodiscard]] const std::filesystem::path& DataPath() const { return data_path_; }

    /// These three are null before the first load and after signing out. Every load replaces what they point
    /// to, so ask again after waiting.
    [[nodiscard]] AppDataStore* Settings();
    [[nodiscard]] EntryStore* Entries();
    [[nodiscard]] AppRecord* GetRecord();

    /// Replaces the stores by an empty vault with a default record.
    void InitStores();
    /// These two give back the stores that they let go.
    [[nodiscard]] std::optional<VaultStores> SetStores(VaultStores stores);
    [[nodiscard]] std::optional<VaultStores> ClearStores();

    /// Stamps the record's `last_saved` and gives a copy of the stores that shares nothing with them, for a
    /// worker to write out. The record stays dirty. Nothing when there is no record.
    [[nodiscard]] std::optional<VaultStores> TakeSnapshot(const NetworkTime& time);
    /// The same, but with the entries packed, for a worker to unpack, and a slice at a time, with a turn of
    /// the event loop after each, so that no frame waits for all of them. An entry that changes meanwhile is
    /// taken as it is when its slice comes; one that is added or removed meanwhile is not taken or still
    /// taken. Either way the change asks for a save of its own, which comes after this one.
    [[nodiscard]] Task<std::optional<PackedStores>> TakeSnapshotInSlices(const NetworkTime& time,
                                                                         Scheduler& scheduler);

    /// Makes the providers that are still missing. It must precede any use of them.
    void EnsureProviders();

    /// The provider of a target; provider A for none.
    [[nodiscard]] SyncProvider& GetProvider(SyncMode target) const;
    [[nodiscard]] SyncProvider& GetActiveProvider();
    [[nodiscard]] SyncProvider& GetProviderA() const { return GetProvider(SyncMode::TargetA); }
    [[nodiscard]] SyncProvider& GetProviderB() const { return GetProvider(SyncMode::TargetB); }
    [[nodiscard]] SyncProvider& GetProviderC() const { return GetProvider(SyncMode::TargetC); }
    [[nodiscard]] SyncProvider& GetRemoteFolderProvider() const {
        return GetProvider(SyncMode::TargetFolder);
    }

    /// Put a provider's tokens into the record, if there is one, without raising `dirty`.
    void StoreProviderATokens(std::string access, std::string refresh);
    void StoreProviderBTokens(std::string access, std::string refresh);
    void StoreProviderCTokens(std::string access, std::string refresh);

    /// `callback` is called after a refresh token in the record has changed.
    void OnRefreshTokenChanged(std::function<void()> callback) {
        refresh_token_changed_ = std::move(callback);
    }

    /// Hands the record's tokens to the cloud providers.
    void RestoreTokens();

    /// The provider and the record both forget the tokens.
    void SignOutProviderA();
    void SignOutProviderB();
    void SignOutProviderC();

private:
    void StoreTokens(TokenPair AppRecord::*member, TokenPair tokens);
    /// `TakeSnapshot` with the live entries still to be taken.
    [[nodiscard]] std::optional<VaultStores> TakeSnapshotWithoutEntries(const NetworkTime& time);

    std::filesystem::path data_path_;
    ProviderFactory make_provider_;
    /// What the last snapshot packed, so that the next one seldom grows its buffer.
    std::size_t last_pack_bytes_ = 0;
    std::function<void()> refresh_token_changed_;
    std::optional<VaultStores> stores_;
    std::map<SyncMode, std::shared_ptr<SyncProvider>> providers_;
};

}  // namespace keyfold
