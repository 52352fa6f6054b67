#include "sync/switch/old_target.h"

#include "platform/worker.h"
#include "vault/merge/entry_merger.h"
#include "vault/remote/status_guard.h"
#include "vault/remote/vault_names.h"

namespace keyfold {

Task<VaultStatus> OldTarget::DeleteRemoteFilesAsync(SyncMode target) {
    if (co_await Guarded(DeleteFiles(target), VaultStatus::SignInFailed, vault_.log) != VaultStatus::Ok)
        vault_.log.Write("The old target could not be reached for deleting");
    co_return VaultStatus::Ok;
}

Task<VaultStatus> OldTarget::DeleteFiles(SyncMode target) {
    SyncProvider& provider = vault_.state.GetProvider(target);
    const std::string copy = VaultNames::GetDataFileName(vault_.state.GetRecord());
    const std::string workbook = VaultNames::GetExportFileName(vault_.state.GetRecord());

    vault_.log.Write(std::string("Deleting the files at ").append(provider.Kind()));
    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded())
        co_return VaultStatus::SignInFailed;

    if (const std::optional<std::string> reason = co_await ReasonToKeep(target, copy))
        vault_.log.Write("Kept " + copy + ", for " + *reason);
    else
        LogResult(copy, co_await provider.DeleteAsync(copy));
    LogResult(workbook, co_await provider.DeleteAsync(workbook));
    co_return VaultStatus::Ok;
}

Task<std::optional<std::string>> OldTarget::ReasonToKeep(SyncMode target, std::string name) {
    AsyncResult<Bytes> blob = co_await vault_.state.GetProvider(target).DownloadAsync(std::move(name));
    if (IsNotFound(blob))
        co_return std::nullopt;
    if (!blob.Succeeded())
        co_return "it could not be downloaded";

    const VaultLoadResult copy = co_await RunOnWorker(
        vault_.GetContext(),
        [this, bytes = std::move(blob).Value()] { return VaultFormat::Load(bytes, sealer_); });
    if (!copy.stores)
        co_return "it could not be read (" + VaultFormat::Describe(copy.status, copy.reason) + ")";
    if (vault_.state.GetRecord() == nullptr)
        co_return "it could not be read";
    // A cloud provider may offer its storage as a remote folder too.
    if (copy.stores->settings.Current().GetSyncMode() == vault_.state.GetRecord()->GetSyncMode())
        co_return "it is the copy of the new target";
    if (!CopyHoldsAll(*vault_.state.Entries(), copy.stores->entries))
        co_return "it holds entries or deletions that this device lacks";
    co_return std::nullopt;
}

void OldTarget::LogResult(const std::string& name, const AsyncResult<bool>& result) {
    if (result.Succeeded())
        vault_.log.Write("Deleted " + name);
    else if (IsNotFound(result))
        vault_.log.Write("There was no " + name + " to delete");
    else
        vault_.log.Write("Could not delete " + name + " (" + result.ErrorMessage() + ")");
}

}  // namespace keyfold
