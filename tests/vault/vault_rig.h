#pragma once

#include "platform/virtual_scheduler.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/vault/remote/fake_sync_provider.h"
#include "vault/vault_services.h"

namespace keyfold {

/// One whole device's vault over a temporary folder and a virtual clock, prepared but not yet loaded.
class VaultRig {
public:
    /// Makes a real provider, or gives null to leave the target to a fake.
    using ProviderFactory = std::function<std::shared_ptr<SyncProvider>(SyncMode target, VaultRig& rig)>;

    static constexpr std::string_view kAccount = "owner@example.org";

    /// Devices that sync with each other should share a clock.
    explicit VaultRig(ProviderFactory make_provider = {},
                      std::shared_ptr<VirtualClock> shared_clock = std::make_shared<VirtualClock>());
    ~VaultRig() { scheduler.Shutdown(); }

    [[nodiscard]] VaultServices& Vault() { return *vault_; }
    VaultServices* operator->() { return vault_.get(); }

    [[nodiscard]] AppRecord& Record() { return vault_->state.Settings()->Current(); }
    [[nodiscard]] EntryList& Entries() { return vault_->state.Entries()->entries; }
    [[nodiscard]] FakeSyncProvider& Fake(SyncMode target = SyncMode::TargetA);
    [[nodiscard]] std::filesystem::path DataFolder() const { return folder / "keyfold"; }

    template <class T>
    T Await(Task<T> task) {
        return scheduler.Await(std::move(task));
    }

    VaultStatus Load() { return Await(vault_->local.LoadLocalAsync()); }
    VaultStatus Save() { return Await(vault_->local.SaveAsync()); }

    /// Loads, and gives the record `kAccount` and `target`, in memory only.
    void Open(SyncMode target = SyncMode::TargetNone);

    /// Appends an entry with a new identifier and the present time, in memory only.
    EntryPtr AddEntry(std::string title);

    /// What the vault file holds now. Throws when it does not load.
    [[nodiscard]] VaultStores OnDisk();

    /// Ends the program and starts it anew, not yet loaded. The fakes keep their files and nothing else.
    void Restart();

    std::shared_ptr<VirtualClock> clock;
    VirtualScheduler scheduler;
    NetworkTime time;
    TestSealedBlob sealer;
    TempFolder folder;
    int times_brought_to_front = 0;

private:
    std::shared_ptr<SyncProvider> MakeProvider(SyncMode target);

    ProviderFactory make_provider_;
    std::map<SyncMode, std::shared_ptr<FakeSyncProvider>> fakes_;
    std::unique_ptr<VaultServices> vault_;
};

/// Makes every write in a folder fail, even for root, for as long as it lives: a file stands in its place.
class FolderOutage {
public:
    explicit FolderOutage(std::filesystem::path folder);
    FolderOutage(const FolderOutage&) = delete;
    FolderOutage& operator=(const FolderOutage&) = delete;
    ~FolderOutage();

private:
    std::filesystem::path folder_;
    std::filesystem::path parked_;
};

}  // namespace keyfold
