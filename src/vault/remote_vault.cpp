#include "vault/remote_vault.h"

#include "platform/worker.h"
#include "vault/status_guard.h"
#include "vault/vault_names.h"

namespace keyfold {
namespace {

std::string AccountOf(const AppRecord* record) {
    return record != nullptr ? VaultNames::Normalize(record->name) : std::string();
}

std::string Describe(const std::string& name, const SyncProvider& provider) {
    return name + " at " + std::string(provider.Kind());
}

/// An error's own text stays out of the log, for it may quote an address with credentials.
template <class T>
std::string Outcome(const AsyncResult<T>& result) {
    if (result.Succeeded())
        return "done";
    return result.ResponseCode() > 0 ? "failed with HTTP " + std::to_string(result.ResponseCode()) : "failed";
}

}  // namespace

RemoteVault::RemoteVault(Scheduler& scheduler, AppState& state, PendingSync& pending, EntryMerger& merger,
                         SealedBlob& sealer, const NetworkTime& time, FileLog& log,
                         std::function<void()> bring_to_front)
    : scheduler_(scheduler),
      state_(state),
      pending_(pending),
      merger_(merger),
      sealer_(sealer),
      time_(time),
      log_(log),
      bring_to_front_(std::move(bring_to_front)),
      upload_mutex_(scheduler) {}

Task<VaultStatus> RemoteVault::UploadIfPendingAsync() {
    const auto turn = co_await upload_mutex_.Lock();
    co_return co_await UploadPending();
}

Task<VaultStatus> RemoteVault::UploadPending() {
    if (!pending_.IsUploadPending())
        co_return VaultStatus::Ok;
    if (co_await ReadCopyIfUnread() != VaultStatus::Ok)
        co_return VaultStatus::UploadFailed;
    const PendingSync::Ticket ticket = pending_.BeginUpload();
    const VaultStatus status = co_await Guarded(Upload(), VaultStatus::UploadFailed, log_);
    if (status == VaultStatus::Ok)
        pending_.FinishUpload(ticket);
    co_return status;
}

Task<VaultStatus> RemoteVault::ReadCopyIfUnread(const AsyncMutex::Turn& /*hold*/) {
    return ReadCopyIfUnread();
}

Task<VaultStatus> RemoteVault::ReadCopyIfUnread() {
    if (!pending_.IsCopyUnread())
        co_return VaultStatus::Ok;
    co_return co_await Guarded(ReadCopy(), VaultStatus::UploadFailed, log_);
}

Task<VaultStatus> RemoteVault::ReadCopy() {
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr || !record->AnySyncTarget()) {
        pending_.SetCopyUnread(false);
        co_return VaultStatus::Ok;
    }
    const VaultStatus downloaded = co_await SyncDownloadAsync(/*interactive=*/false);
    if (downloaded == VaultStatus::RemoteNotFound)
        co_return VaultStatus::Ok;
    std::optional<VaultStores> copy = pending_.TakeRemoteStores();
    AppRecord* own = state_.GetRecord();
    EntryStore* entries = state_.Entries();
    if (downloaded != VaultStatus::Ok || !copy || own == nullptr || entries == nullptr)
        co_return VaultStatus::UploadFailed;

    const AppRecord& theirs = copy->settings.Current();
    // Which of the two vaults is to go on is for the user to say, at the next unlock.
    if (!own->SameVaultId(theirs.vault_id)) {
        log_.Write("The remote copy belongs to another vault; nothing is uploaded");
        co_return VaultStatus::UploadFailed;
    }
    pending_.SetCopyUnread(false);
    if (AccountOf(own) == AccountOf(&theirs)) {
        // The upload that waits holds changes that the copy lacks, so an entry missing there is no deleted
        // one.
        merger_.MergeKeepingLocal(*entries, copy->entries);
        if (copy_merged_)
            copy_merged_();
    }
    co_return VaultStatus::Ok;
}

Task<VaultStatus> RemoteVault::MarkAndUploadAsync() {
    pending_.SetPendingUpload(true);
    return UploadIfPendingAsync();
}

Task<VaultStatus> RemoteVault::MarkAndUploadAsync(const AsyncMutex::Turn& /*hold*/) {
    pending_.SetPendingUpload(true);
    return UploadPending();
}

Task<> RemoteVault::WaitForUploads() {
    co_await upload_mutex_.Lock();
}

Task<VaultStatus> RemoteVault::Upload() {
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr)
        co_return VaultStatus::UploadFailed;
    if (!record->AnySyncTarget())
        co_return VaultStatus::Ok;
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetDataFileName(record);

    VaultBlobResult built =
        co_await RunOnWorker(scheduler_, [this, stores = *state_.TakeSnapshot(time_)]() mutable {
            return VaultFormat::BuildSaveBlob(std::move(stores), sealer_);
        });
    if (built.status != VaultStatus::Ok) {
        log_.Write("Upload not built: " + VaultFormat::Describe(built.status, built.reason));
        co_return VaultStatus::UploadFailed;
    }

    log_.Write("Upload of " + Describe(name, provider) + ", " + std::to_string(built.blob.size()) + " bytes");
    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded()) {
        log_.Write("Upload sign-in " + Outcome(signed_in));
        co_return VaultStatus::UploadFailed;
    }
    const AsyncResult<bool> uploaded = co_await provider.UploadAsync(std::move(built.blob), name);
    log_.Write("Upload " + Outcome(uploaded));
    co_return uploaded.Succeeded() ? VaultStatus::Ok : VaultStatus::UploadFailed;
}

Task<VaultStatus> RemoteVault::SignInAsync(SyncMode target, bool interactive) {
    return Guarded(SignIn(&state_.GetProvider(target), interactive), VaultStatus::SignInFailed, log_);
}

Task<VaultStatus> RemoteVault::SignIn(SyncProvider* provider, bool interactive) {
    const AsyncResult<bool> signed_in = co_await provider->EnsureSignedInAsync(interactive);
    bring_to_front_();
    co_return signed_in.Succeeded() ? VaultStatus::Ok : VaultStatus::SignInFailed;
}

Task<VaultStatus> RemoteVault::SyncDownloadAsync(bool interactive) {
    const VaultStatus status = co_await Guarded(Download(interactive), VaultStatus::DownloadFailed, log_);
    const EntryStore* remote = pending_.PendingRemoteEntries();
    log_.Write("Download ended with " + std::string(NameOf(status)) +
               ", entries: " + (remote != nullptr ? std::to_string(remote->entries.size()) : "none"));
    co_return status;
}

Task<VaultStatus> RemoteVault::Download(bool interactive) {
    const PendingSync::Ticket ticket = pending_.BeginDownload();
    pending_.SetCopyUnread(true);
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string account = AccountOf(state_.GetRecord());
    const std::string name = VaultNames::GetDataFileName(state_.GetRecord());
    log_.Write("Download of " + Describe(name, provider) +
               (interactive ? ", interactive" : ", not interactive"));

    if (co_await SignIn(&provider, interactive) != VaultStatus::Ok)
        co_return VaultStatus::SignInFailed;

    AsyncResult<Bytes> copy = co_await provider.DownloadAsync(name);
    if (IsNotFound(copy) && name != VaultNames::kVaultFile)
        copy = co_await Adopt(&provider, account, name);
    if (IsNotFound(copy)) {
        pending_.SetCopyUnread(false);
        co_return VaultStatus::RemoteNotFound;
    }
    if (!copy.Succeeded())
        co_return VaultStatus::DownloadFailed;

    VaultLoadResult loaded = co_await Load(std::move(copy).Value());
    if (loaded.stores && pending_.FinishDownload(ticket, std::move(*loaded.stores)))
        co_return VaultStatus::Ok;
    co_return loaded.status == VaultStatus::DecompressFailed ? loaded.status : VaultStatus::DownloadFailed;
}

Task<AsyncResult<Bytes>> RemoteVault::AdoptLegacyRemoteFileAsync(std::string name) {
    return Adopt(&state_.GetActiveProvider(), AccountOf(state_.GetRecord()), std::move(name));
}

Task<AsyncResult<Bytes>> RemoteVault::Adopt(SyncProvider* provider, std::string account, std::string name) {
    const std::string old_name(VaultNames::kVaultFile);
    AsyncResult<Bytes> copy = co_await provider->DownloadAsync(old_name);
    if (!copy.Succeeded())
        co_return copy;

    log_.Write("Found " + old_name + " in place of " + name);
    const VaultLoadResult loaded = co_await Load(copy.Value());
    if (!loaded.stores || account.empty() || AccountOf(&loaded.stores->settings.Current()) != account)
        co_return ApiException{old_name + " is not this account's", ApiErrorCode::NotFound};

    const AsyncResult<bool> uploaded = co_await provider->UploadAsync(copy.Value(), name);
    if (uploaded.Succeeded() && name != old_name)
        co_await provider->DeleteAsync(old_name);
    co_return copy;
}

Task<VaultLoadResult> RemoteVault::Load(Bytes blob) {
    VaultLoadResult loaded = co_await RunOnWorker(
        scheduler_, [this, blob = std::move(blob)] { return VaultFormat::Load(blob, sealer_); });
    if (!loaded.stores)
        log_.Write("A copy does not load: " + VaultFormat::Describe(loaded.status, loaded.reason));
    co_return loaded;
}

}  // namespace keyfold
