/*
 * Runs a whole vault for a test and can start it again over the same folder, which shows what
 * really reached the disk. The constructor and later restarts share one path: Restart builds the
 * services, and these call back into MakeProvider for each target they want. The latest fake of a
 * target is remembered, so that a test can steer it and its successor can inherit its files.
 * Separately, FolderOutage breaks a folder for the length of a scope.
 */
#include "tests/vault/vault_rig.h"

#include "platform/files.h"
#include "tests/support/fixtures.h"

namespace keyfold {

VaultRig::VaultRig(ProviderFactory make_provider, std::shared_ptr<VirtualClock> shared_clock)
    : clock(std::move(shared_clock)),
      scheduler(*clock),
      time(scheduler),
      make_provider_(std::move(make_provider)) {
    Restart();
}

// Throws std::out_of_range for a target that has had no fake, for example because the factory
// supplied a real provider.
FakeSyncProvider& VaultRig::Fake(SyncMode target) {
    return *fakes_.at(target);
}

void VaultRig::Open(SyncMode target) {
    if (Load() != VaultStatus::Ok)
        throw std::runtime_error("the vault did not load");
    Record().name = kAccount;
    // At most one of the four comparisons holds, and none for TargetNone, which clears all the
    // targets.
    Record().sync_provider_a = target == SyncMode::TargetA;
    Record().sync_provider_b = target == SyncMode::TargetB;
    Record().sync_provider_c = target == SyncMode::TargetC;
    Record().sync_remote_folder = target == SyncMode::TargetFolder;
}

EntryPtr VaultRig::AddEntry(std::string title) {
    EntryPtr entry = DeepCopy(Entry{.title = std::move(title)});
    entry->AssignNewId();
    entry->Touch(time);
    // The caller gets a pointer to the very entry in the list, so edits through it change the
    // vault.
    return Entries().emplace_back(std::move(entry));
}

VaultStores VaultRig::OnDisk() {
    return VaultFormat::Load(ReadBytes(vault_->file.Path()), sealer).stores.value();
}

void VaultRig::Restart() {
    // The constructor's call has no vault to end yet.
    if (vault_ != nullptr)
        scheduler.Shutdown();
    // The old services must be gone before the new ones are built, or two would work on the same
    // folder for a moment.
    vault_.reset();
    vault_ = std::make_unique<VaultServices>(
        scheduler, sealer, time,
        VaultServices::Setup{
            .data_folder = DataFolder(),
            .make_provider = [this](SyncMode target, AppState&) { return MakeProvider(target); },
            .bring_to_front = [this] { ++times_brought_to_front; },
        });
    vault_->Init();
}

std::shared_ptr<SyncProvider> VaultRig::MakeProvider(SyncMode target) {
    if (auto real = make_provider_ ? make_provider_(target, *this) : nullptr)
        return real;
    auto fake = std::make_shared<FakeSyncProvider>(scheduler);
    // Sharing the files keeps the remote content over a restart, while held calls, failures and
    // the call log start afresh.
    if (fakes_.contains(target))
        fake->files = fakes_[target]->files;
    return fakes_[target] = fake;
}

FolderOutage::FolderOutage(std::filesystem::path folder)
    : folder_(std::move(folder)), parked_(folder_.string() + ".parked") {
    std::filesystem::rename(folder_, parked_);
    Files::Append(folder_, {});
}

FolderOutage::~FolderOutage() {
    std::filesystem::remove(folder_);
    std::filesystem::rename(parked_, folder_);
}

}  // namespace keyfold
