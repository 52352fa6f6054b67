#include "vault/vault_services.h"

namespace keyfold {
namespace {

void ForgetSyncTargets(AppRecord& record) {
    record.provider_a_tokens = record.provider_b_tokens = record.provider_c_tokens = {};
    record.SetSyncProviderA(false);
    record.SetSyncProviderB(false);
    record.SetSyncProviderC(false);
    record.SetSyncRemoteFolder(false);
    record.SetRemoteFolderValues({}, {}, {});
}

}  // namespace

VaultServices::VaultServices(Scheduler& scheduler, SealedBlob& sealer, const NetworkTime& time, Setup setup)
    : log(scheduler.GetClock(), setup.data_folder),
      state(setup.data_folder, std::move(setup.make_provider)),
      backups(scheduler.GetClock(), setup.data_folder, log),
      file(scheduler.GetClock(), setup.data_folder, sealer, log),
      merger(scheduler, setup.data_folder, time, log),
      local(scheduler, state, pending, file, time, merger.Backup()),
      remote(scheduler, state, pending, merger, local, sealer, time, log, std::move(setup.bring_to_front)),
      workbook(scheduler, state, local, merger, log),
      scheduler_(scheduler) {}

void VaultServices::Init() {
    state.EnsureProviders();
    file.Prepare();
    backups.CleanupBackups();
}

Task<VaultStatus> VaultServices::SignOutAll() {
    // The record goes first, or each provider's sign-out would cause a write of its own.
    AppRecord* record = state.GetRecord();
    if (record != nullptr)
        ForgetSyncTargets(*record);
    state.SignOutProviderA();
    state.SignOutProviderB();
    state.SignOutProviderC();
    const bool file_deleted = backups.DeleteDataFile();
    pending.Forget();

    VaultStatus status = VaultStatus::Ok;
    if (record != nullptr)
        status = co_await local.SaveLocallyAsync();
    else
        co_await local.WriteOwedAsync();
    pending.SetPendingUpload(false);
    if (status != VaultStatus::Ok)
        co_return status;
    FreeOnWorker(scheduler_, state.ClearStores());
    co_return file_deleted ? VaultStatus::Ok : VaultStatus::SignOutFileKept;
}

}  // namespace keyfold
