/*
 * Exchanges the vault with the active sync target. A pending upload first reads the copy there,
 * merges it into the open entries, and then builds and sends a snapshot of the stores.
 * `upload_mutex_` runs these reads and uploads one after another; the overloads that are given a
 * turn rely on the caller holding it, and downloads and sign-ins run without it. What is owed,
 * what was merged and why the exchange is held up is kept in `pending_`. The vault can change or
 * close during a wait, so the record and entries are looked up again after the long ones.
 */
#include "vault/remote_vault.h"

#include <QScopeGuard>

#include "platform/worker.h"
#include "vault/status_guard.h"
#include "vault/vault_names.h"

namespace keyfold {
namespace {

constexpr std::int64_t kUnauthorized = 401;
constexpr std::int64_t kForbidden = 403;

std::string AccountOf(const AppRecord* record) {
    return record != nullptr ? VaultNames::Normalize(record->name) : std::string();
}

std::string Describe(const std::string& name, const SyncProvider& provider) {
    return name + " at " + std::string(provider.Kind());
}

/// Whether the target turned the credentials down, rather than not being reached or failing otherwise.
template <class T>
bool IsRefusal(const AsyncResult<T>& result) {
    const std::int64_t code = result.ResponseCode();
    return code == kUnauthorized || code == kForbidden ||
           std::holds_alternative<ApiException>(result.Error());
}

/// An error's own text stays out of the log, for it may quote an address with credentials.
template <class T>
std::string Outcome(const AsyncResult<T>& result) {
    if (result.Succeeded())
        return "done";
    // The status is looked at before the type of the error, so a request that failed with 503 logs
    // that number and not that the target could not be reached.
    if (result.ResponseCode() > 0)
        return "failed with HTTP " + std::to_string(result.ResponseCode());
    return std::holds_alternative<WebRequestException>(result.Error())
               ? "failed: the target could not be reached"
               : "failed";
}

template <class T>
SyncHold HoldAfterSignIn(const AsyncResult<T>& result) {
    return IsRefusal(result) ? SyncHold::SignInFailed : SyncHold::Unreachable;
}

// Narrower than after a sign-in: an `ApiException` with status 500 gives `Unreachable` here, but
// `SignInFailed` there.
template <class T>
SyncHold HoldAfterTransfer(const AsyncResult<T>& result) {
    const std::int64_t code = result.ResponseCode();
    return code == kUnauthorized || code == kForbidden ? SyncHold::SignInFailed : SyncHold::Unreachable;
}

// A store without entries but with markers still has something to upload.
bool HoldsNothing(const EntryStore& store) {
    return store.entries.empty() && store.markers.empty();
}

}  // namespace

// The scheduler, state, pending sync, merger, sealer, clock and log are held by reference, so they
// must outlive this object and its running tasks.
RemoteVault::RemoteVault(Scheduler& scheduler, AppState& state, PendingSync& pending, EntryMerger& merger,
                         LocalVault& local, SealedBlob& sealer, const NetworkTime& time, FileLog& log,
                         std::function<void()> bring_to_front)
    : scheduler_(scheduler),
      state_(state),
      pending_(pending),
      merger_(merger),
      local_(local),
      sealer_(sealer),
      time_(time),
      log_(log),
      bring_to_front_(std::move(bring_to_front)),
      upload_mutex_(scheduler) {}

// `turn` lives until the coroutine ends, so the check, the merge and the upload share one turn. Of
// two calls at once, the second finds nothing pending if the first went through and no save came
// meanwhile.
Task<VaultStatus> RemoteVault::UploadIfPendingAsync(EntryMerger::Gate gate) {
    const auto turn = co_await upload_mutex_.Lock();
    co_return co_await UploadPending(std::move(gate));
}

// Needs a turn of `upload_mutex_`, held by the caller until the task ends.
Task<VaultStatus> RemoteVault::UploadPending(EntryMerger::Gate gate) {
    if (!pending_.IsUploadPending())
        co_return VaultStatus::Ok;
    const AppRecord* record = state_.GetRecord();
    // Without a target nothing can be owed, so the flag is dropped. A missing record keeps the
    // flag: `ReadCopy` lets it pass, and `Upload` then fails.
    if (record != nullptr && !record->AnySyncTarget()) {
        pending_.SetPendingUpload(false);
        co_return VaultStatus::Ok;
    }
    // Another device may have uploaded since the copy was last read, and only a merge keeps what it brought.
    if (co_await Guarded(ReadCopy(std::move(gate)), VaultStatus::UploadFailed, log_) != VaultStatus::Ok)
        co_return VaultStatus::UploadFailed;
    // The merge may have shown that the copy already holds everything, and `TakeInCopy` then
    // clears the flag.
    if (!pending_.IsUploadPending())
        co_return VaultStatus::Ok;
    co_return co_await Guarded(Upload(), VaultStatus::UploadFailed, log_);
}

Task<VaultStatus> RemoteVault::ReadCopyAsync(EntryMerger::Gate gate) {
    const auto turn = co_await upload_mutex_.Lock();
    co_return co_await Guarded(ReadCopy(std::move(gate)), VaultStatus::UploadFailed, log_);
}

// Does not lock, for that would wait for the very turn that the caller holds. The argument only
// shows that there is one, and it must live until the task ends.
Task<VaultStatus> RemoteVault::ReadCopyAsync(const AsyncMutex::Turn& /*hold*/) {
    return Guarded(ReadCopy({}), VaultStatus::UploadFailed, log_);
}

// Uploads without reading first, so whatever only the copy holds is overwritten. The flag is set
// beforehand, so that a failed attempt stays owed.
Task<VaultStatus> RemoteVault::ReplaceCopyAsync(const AsyncMutex::Turn& /*hold*/) {
    pending_.SetPendingUpload(true);
    return Guarded(Upload(), VaultStatus::UploadFailed, log_);
}

Task<VaultStatus> RemoteVault::ReadCopy(EntryMerger::Gate gate) {
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr || !record->AnySyncTarget())
        co_return VaultStatus::Ok;
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetDataFileName(record);

    // This may run in the background, so it must not turn to the user. A sign-in that would need
    // them fails and leaves a hold.
    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded()) {
        log_.Write("Reading the copy: the sign-in " + Outcome(signed_in));
        pending_.SetHold(HoldAfterSignIn(signed_in));
        co_return VaultStatus::UploadFailed;
    }
    // The validator given is that of the copy last taken in, so `unchanged` means that there is
    // nothing new to load or merge.
    AsyncResult<FileRead> read = co_await provider.ReadIfChangedAsync(name, pending_.MergedEtag());
    if (IsNotFound(read)) {
        // A missing copy has two meanings. A target never merged with awaits its first upload, but
        // where a copy was merged before, going on would recreate a file that has since been
        // removed.
        if (HasMergedCopy()) {
            log_.Write("The copy that this device had merged is gone from " + Describe(name, provider) +
                       "; nothing is uploaded until the target is chosen again");
            pending_.SetHold(SyncHold::CopyGone);
            co_return VaultStatus::UploadFailed;
        }
        NoteMissingCopy();
        co_return VaultStatus::Ok;
    }
    if (!read.Succeeded()) {
        log_.Write("Reading the copy " + Outcome(read));
        pending_.SetHold(HoldAfterTransfer(read));
        co_return VaultStatus::UploadFailed;
    }
    // The target answered and its copy is known, so a hold from an earlier failure no longer
    // applies.
    if (read.Value().unchanged) {
        pending_.SetHold(SyncHold::None);
        co_return VaultStatus::Ok;
    }
    co_return co_await Merge(std::move(read).Value(), std::move(gate));
}

Task<VaultStatus> RemoteVault::Merge(FileRead read, EntryMerger::Gate gate) {
    // Only the bytes are moved out; `read.etag` is still needed below, once the copy has been
    // taken in.
    VaultLoadResult loaded = co_await Load(std::move(read.data));
    // A large copy takes a while to free, which would hold up the main thread.
    const auto free_copy = qScopeGuard([&] { FreeOnWorker(scheduler_, std::move(loaded.stores)); });
    // Looked up after the wait, because the vault may have been closed or replaced while the
    // worker loaded the copy.
    const AppRecord* own = state_.GetRecord();
    EntryStore* entries = state_.Entries();
    if (own == nullptr || entries == nullptr)
        co_return VaultStatus::UploadFailed;
    // An upload over a copy that cannot be read could destroy entries that exist nowhere else, so
    // this fails and leaves a hold.
    if (!loaded.stores) {
        pending_.SetHold(SyncHold::CopyUnreadable);
        co_return VaultStatus::UploadFailed;
    }
    const AppRecord& theirs = loaded.stores->settings.Current();
    // Which of the two vaults is to go on is for the user to say, at the next unlock.
    if (!own->SameVaultId(theirs.vault_id)) {
        log_.Write("The remote copy belongs to another vault; nothing is uploaded");
        pending_.SetHold(SyncHold::OtherVault);
        co_return VaultStatus::UploadFailed;
    }
    if (AccountOf(own) != AccountOf(&theirs)) {
        pending_.SetHold(SyncHold::None);
        co_return VaultStatus::Ok;
    }
    // This device's own latest upload holds all that it had then, and what came later is pending.
    if (theirs.last_saved == pending_.UploadedStamp()) {
        // `Upload` clears the validator and learns no new one, so the first read after it brings
        // the whole file. Its stamp shows that no merge is needed, and keeping its validator here
        // lets the next read end at `unchanged`.
        pending_.SetOwed(VaultNames::GetSyncTargetName(own), pending_.IsUploadPending(), /*merged=*/true);
        pending_.SetMergedEtag(std::move(read.etag));
        pending_.SetHold(SyncHold::None);
        local_.WriteOwedAsync();
        co_return VaultStatus::Ok;
    }
    if (const MergeOutcome merged = co_await TakeInCopy(loaded.stores->entries, std::move(read.etag),
                                                        EntryMerger::Objects::Updated, std::move(gate));
        merged != MergeOutcome::Merged) {
        // A vault that closed meanwhile says nothing about the copy, so the hold stays as it was.
        // Of the other outcomes, all but `TooManyEntries` are reported as a failed backup.
        if (merged != MergeOutcome::VaultClosed)
            pending_.SetHold(merged == MergeOutcome::TooManyEntries ? SyncHold::TooManyEntries
                                                                    : SyncHold::BackupFailed);
        co_return VaultStatus::UploadFailed;
    }
    const MergeStats& stats = merger_.Stats();
    // `unseen` counts as a change although the log line leaves it out: with 0 added, 0 updated, 0
    // removed and 2 unseen, the line shows three zeros and the vault is still saved.
    if (stats.added + stats.updated + stats.removed + stats.unseen > 0) {
        log_.Write("The copy brought " + std::to_string(stats.added) + " added, " +
                   std::to_string(stats.updated) + " updated, " + std::to_string(stats.removed) + " removed");
        local_.SaveLocallyAsync();
        if (copy_merged_)
            copy_merged_();
    } else {
        // The merge changed no entries, so neither a save nor the callback is needed, but what is
        // owed may have changed.
        local_.WriteOwedAsync();
    }
    co_return VaultStatus::Ok;
}

// `copy` belongs to this coroutine, so it is still there after the merge, to be compared with the
// merged entries.
Task<MergeOutcome> RemoteVault::TakeInCopy(EntryStore copy, std::string etag, EntryMerger::Objects objects,
                                           EntryMerger::Gate gate) {
    // The merger gets a function rather than a pointer, so that it can ask for the open entries
    // anew after a wait of its own.
    const MergeOutcome merged = co_await merger_.MergeCopy([state = &state_] { return state->Entries(); },
                                                           copy, objects, std::move(gate));
    const EntryStore* entries = state_.Entries();
    if (merged != MergeOutcome::Merged || entries == nullptr)
        co_return merged;
    // Compares the copy as it came with the entries after the merge. If these are A and B and the
    // copy held only A, an upload is owed; if it held both, none is.
    const bool owed = !CopyHoldsAll(copy, *entries);
    pending_.SetOwed(VaultNames::GetSyncTargetName(state_.GetRecord()), owed, /*merged=*/true);
    pending_.SetMergedEtag(std::move(etag));
    pending_.SetHold(SyncHold::None);
    // A save under way still raises the upload when it ends, which then finds nothing owed.
    pending_.SetPendingUpload(owed);
    co_return MergeOutcome::Merged;
}

// Records that the target has no copy yet. An empty vault owes it nothing, so this alone does not
// cause an upload.
void RemoteVault::NoteMissingCopy() {
    const EntryStore* entries = state_.Entries();
    const bool owed = entries != nullptr && !HoldsNothing(*entries);
    pending_.SetOwed(VaultNames::GetSyncTargetName(state_.GetRecord()), owed, /*merged=*/false);
    pending_.SetMergedEtag({});
    pending_.SetHold(SyncHold::None);
    // The flag is only raised here, never cleared, so an upload that was asked for earlier stays
    // pending.
    if (owed)
        pending_.SetPendingUpload(true);
}

// The stored `merged` counts only for the target it was recorded with. After a change of sync mode
// or account address the target name differs, and a missing copy there is an ordinary first use.
bool RemoteVault::HasMergedCopy() const {
    const OwedUpload& owed = pending_.Owed();
    return owed.merged && owed.target == VaultNames::GetSyncTargetName(state_.GetRecord());
}

// This is no coroutine, so the flag is set at the call itself and not only when the mutex comes
// free.
Task<VaultStatus> RemoteVault::MarkAndUploadAsync() {
    pending_.SetPendingUpload(true);
    return UploadIfPendingAsync();
}

Task<VaultStatus> RemoteVault::MarkAndUploadAsync(const AsyncMutex::Turn& /*hold*/) {
    pending_.SetPendingUpload(true);
    return UploadPending({});
}

Task<> RemoteVault::WaitForUploads() {
    // The turn is a temporary that is given back at the end of the statement, so later uploads are
    // not held up.
    co_await upload_mutex_.Lock();
}

Task<VaultStatus> RemoteVault::Upload() {
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr)
        co_return VaultStatus::UploadFailed;
    if (!record->AnySyncTarget()) {
        pending_.SetPendingUpload(false);
        co_return VaultStatus::Ok;
    }
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetDataFileName(record);
    // Taken before the snapshot. A save that comes during the build or the transfer is not in the
    // blob, and the older ticket lets `FinishUpload` leave the upload pending for it.
    const PendingSync::Ticket ticket = pending_.BeginUpload();

    std::optional<PackedStores> snapshot = co_await state_.TakeSnapshotInSlices(time_, scheduler_);
    if (!snapshot)
        co_return VaultStatus::UploadFailed;
    // Read now, for the snapshot is moved into the worker's function next. `Merge` later knows
    // this upload by the stamp.
    const Timestamp stamp = snapshot->Record().last_saved;
    // Unpacking and building run on the worker to keep the main thread free, and they work on the
    // snapshot, not on the open entries.
    VaultBlobResult built = co_await RunOnWorker(scheduler_, [this, stores = std::move(*snapshot)]() mutable {
        VaultStores unpacked = std::move(stores).Unpack();
        KeepOneVersionEach(unpacked.entries);
        return VaultFormat::BuildSaveBlob(std::move(unpacked), sealer_);
    });
    if (built.status != VaultStatus::Ok) {
        log_.Write("Upload not built: " + VaultFormat::Describe(built.status, built.reason));
        co_return VaultStatus::UploadFailed;
    }

    // Logged before the blob is moved into the request, while its size can still be read.
    log_.Write("Upload of " + Describe(name, provider) + ", " + std::to_string(built.blob.size()) + " bytes");
    // Signing in comes after the build, so a blob that cannot be built costs no request.
    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded()) {
        log_.Write("Upload sign-in " + Outcome(signed_in));
        pending_.SetHold(HoldAfterSignIn(signed_in));
        co_return VaultStatus::UploadFailed;
    }
    // Whether or not it arrives, the copy there may no longer be the one that the validator stands for.
    pending_.SetMergedEtag({});
    // Until the transfer is known to have succeeded, no copy may pass for this device's own. If
    // the answer is lost, the next read therefore merges what it finds.
    pending_.SetUploadedStamp(std::nullopt);
    const AsyncResult<bool> uploaded = co_await provider.UploadAsync(std::move(built.blob), name);
    log_.Write("Upload " + Outcome(uploaded));
    if (!uploaded.Succeeded()) {
        pending_.SetHold(HoldAfterTransfer(uploaded));
        co_return VaultStatus::UploadFailed;
    }
    pending_.SetHold(SyncHold::None);
    pending_.SetUploadedStamp(stamp);
    pending_.FinishUpload(ticket);
    co_return VaultStatus::Ok;
}

Task<VaultStatus> RemoteVault::SignInAsync(SyncMode target, bool interactive) {
    return Guarded(SignIn(&state_.GetProvider(target), interactive), VaultStatus::SignInFailed, log_);
}

Task<VaultStatus> RemoteVault::SignIn(SyncProvider* provider, bool interactive) {
    const AsyncResult<bool> signed_in = co_await provider->EnsureSignedInAsync(interactive);
    // Done before the result is looked at, so the window also comes back after a refused sign-in.
    bring_to_front_();
    if (!signed_in.Succeeded()) {
        log_.Write("Sign-in at " + std::string(provider->Kind()) + " " + Outcome(signed_in));
        // A success clears no hold here; reading the copy or uploading does that.
        pending_.SetHold(HoldAfterSignIn(signed_in));
    }
    co_return signed_in.Succeeded() ? VaultStatus::Ok : VaultStatus::SignInFailed;
}

Task<VaultStatus> RemoteVault::SyncDownloadAsync(bool interactive) {
    const VaultStatus status = co_await Guarded(Download(interactive), VaultStatus::DownloadFailed, log_);
    const EntryStore* remote = pending_.PendingRemoteEntries();
    // Written after a failure by exception too, since `Guarded` has turned that into a status.
    log_.Write("Download ended with " + std::string(NameOf(status)) +
               ", entries: " + (remote != nullptr ? std::to_string(remote->entries.size()) : "none"));
    co_return status;
}

Task<VaultStatus> RemoteVault::Download(bool interactive) {
    // Taken before the first wait, so that `FinishDownload` can refuse this copy if a later
    // download, a local load or a sign-out has overtaken it.
    const PendingSync::Ticket ticket = pending_.BeginDownload();
    SyncProvider& provider = state_.GetActiveProvider();
    // The account and the name are kept as strings of their own, because the record may change or
    // go during the waits below.
    const std::string account = AccountOf(state_.GetRecord());
    const std::string name = VaultNames::GetDataFileName(state_.GetRecord());
    log_.Write("Download of " + Describe(name, provider) +
               (interactive ? ", interactive" : ", not interactive"));

    if (co_await SignIn(&provider, interactive) != VaultStatus::Ok)
        co_return VaultStatus::SignInFailed;

    // No validator is given, for the caller needs the bytes even if this device has merged the
    // same file before.
    AsyncResult<FileRead> read = co_await provider.ReadIfChangedAsync(name, {});
    // A file missing under the account's hashed name may still lie under the plain one. If `name`
    // is the plain one, there is nowhere else to look.
    if (IsNotFound(read) && name != VaultNames::kVaultFile) {
        AsyncResult<Bytes> adopted = co_await Adopt(&provider, account, name);
        // An adopted copy has no validator, so its `etag` stays empty.
        read = adopted.Succeeded() ? AsyncResult<FileRead>(FileRead{.data = std::move(adopted).Value()})
                                   : AsyncResult<FileRead>(adopted.Error());
    }
    if (IsNotFound(read))
        co_return VaultStatus::RemoteNotFound;
    if (!read.Succeeded()) {
        log_.Write("Download " + Outcome(read));
        pending_.SetHold(HoldAfterTransfer(read));
        co_return VaultStatus::DownloadFailed;
    }

    FileRead copy = std::move(read).Value();
    VaultLoadResult loaded = co_await Load(std::move(copy.data));
    if (!loaded.stores)
        pending_.SetHold(SyncHold::CopyUnreadable);
    if (loaded.stores && pending_.FinishDownload(ticket, std::move(*loaded.stores), std::move(copy.etag)))
        co_return VaultStatus::Ok;
    // Only a failed decompression is told apart. Other load failures and an overtaken download
    // both end as `DownloadFailed`.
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
    // `Load` gets a copy of the bytes, since they are needed again for the upload and the result.
    const VaultLoadResult loaded = co_await Load(copy.Value());
    // The test for an empty account must stay: without it, a copy that names no account would
    // match a device that has none, as two empty strings are equal.
    if (!loaded.stores || account.empty() || AccountOf(&loaded.stores->settings.Current()) != account)
        co_return ApiException{old_name + " is not this account's", ApiErrorCode::NotFound};

    // The old file is deleted only once the new one has arrived, so a failure in between leaves a
    // copy to find. The bytes are returned even if the upload fails, and a later download can then
    // adopt the file again. Comparing the names keeps the file just written from being deleted.
    const AsyncResult<bool> uploaded = co_await provider->UploadAsync(copy.Value(), name);
    if (uploaded.Succeeded() && name != old_name)
        co_await provider->DeleteAsync(old_name);
    co_return copy;
}

Task<VaultLoadResult> RemoteVault::Load(Bytes blob) {
    // `now` is read in the capture, before the work goes to the worker, which then does not touch
    // `time_`.
    VaultLoadResult loaded =
        co_await RunOnWorker(scheduler_, [this, now = time_.Now(), blob = std::move(blob)]() mutable {
            // Freed here rather than with the work, on the main thread.
            const Bytes copy = std::move(blob);
            VaultLoadResult result = VaultFormat::Load(copy, sealer_);
            if (result.stores) {
                SettleLoaded(result.stores->entries, now);
                KeepOneVersionEach(result.stores->entries);
            }
            return result;
        });
    // Logged here for all callers, which need only check `stores`.
    if (!loaded.stores)
        log_.Write("A copy does not load: " + VaultFormat::Describe(loaded.status, loaded.reason));
    co_return loaded;
}

}  // namespace keyfold
