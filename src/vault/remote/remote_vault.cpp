/*
 * Carries the vault between the open stores in `AppState` and the active sync target. A download
 * only parks the copy in `PendingSync`, while an upload reads the copy, merges it into the open
 * entries and then sends a fresh snapshot if something is still pending. Reads and uploads take
 * turns through `upload_mutex_`; the private coroutines do not lock, so whoever calls them must
 * hold a turn. Because the vault can change or close at each `co_await`, tickets tell a finished
 * transfer whether it was overtaken, and the record and entries are fetched again after a wait.
 */
#include "vault/remote/remote_vault.h"

#include <QScopeGuard>

#include "platform/worker.h"
#include "vault/remote/status_guard.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using VaultNames::AccountOf;

std::string Describe(const std::string& name, const SyncProvider& provider) {
    return name + " at " + std::string(provider.Kind());
}

/// Logs the failure as what it is.
SyncResult Failure(FileLog& log, const std::string& what, VaultStatus status, SyncCause cause) {
    log.Write(what + " failed: " + cause.Describe());
    return {status, cause};
}

// Markers count as content: a store with no entries but some markers still makes `NoteMissingCopy`
// owe an upload.
bool HoldsNothing(const EntryStore& store) {
    return store.entries.empty() && store.markers.empty();
}

}  // namespace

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
      copies_(scheduler, sealer, merger.Backup(), time, log),
      upload_mutex_(scheduler) {}

// Signing in.

Task<SyncResult> RemoteVault::SignInAsync(SyncMode target, bool interactive) {
    return Guarded(SignIn(&state_.GetProvider(target), interactive), VaultStatus::SignInFailed, log_);
}

Task<SyncResult> RemoteVault::SignIn(SyncProvider* provider, bool interactive) {
    const AsyncResult<bool> signed_in = co_await provider->EnsureSignedInAsync(interactive);
    // Called before the result is looked at, so the window also comes back after a sign-in that
    // failed.
    bring_to_front_();
    if (!signed_in.Succeeded())
        co_return Failure(log_, "Sign-in at " + std::string(provider->Kind()), VaultStatus::SignInFailed,
                          SyncCause::OfSignIn(signed_in));
    co_return SyncResult();
}

// The download at the unlock, which leaves the copy for the caller to take in.

Task<SyncResult> RemoteVault::SyncDownloadAsync(bool interactive) {
    const SyncResult result = co_await Guarded(Download(interactive), VaultStatus::DownloadFailed, log_);
    const EntryStore* remote = pending_.PendingRemoteEntries();
    log_.Write("Download ended with " + std::string(NameOf(result.Status())) +
               ", entries: " + (remote != nullptr ? std::to_string(remote->entries.size()) : "none"));
    co_return result;
}

Task<SyncResult> RemoteVault::Download(bool interactive) {
    // Taken before the first wait. It drops the stores of an earlier download, and any
    // `ClearPending` from here on makes this ticket stale.
    const PendingSync::Ticket ticket = pending_.BeginDownload();
    SyncProvider& provider = state_.GetActiveProvider();
    // The account and the name are kept as strings of their own, so that a record which changes
    // during the waits below cannot mix two targets in one download.
    const std::string account = AccountOf(state_.GetRecord());
    const std::string name = VaultNames::GetDataFileName(state_.GetRecord());
    log_.Write("Download of " + Describe(name, provider) +
               (interactive ? ", interactive" : ", not interactive"));

    if (const SyncResult signed_in = co_await SignIn(&provider, interactive); signed_in.Failed())
        co_return signed_in;

    // The validator is left empty on purpose: the stores are needed in full here, and nothing
    // below handles an `unchanged` answer.
    AsyncResult<FileRead> read = co_await provider.ReadIfChangedAsync(name, {});
    if (IsNotFound(read) && name != VaultNames::kVaultFile) {
        AsyncResult<Bytes> adopted = co_await copies_.AdoptLegacy(&provider, account, name);
        // An adopted copy comes without a validator. Its `etag` stays empty, so the next read
        // after the merge has none to offer and gets the copy in full.
        read = adopted.Succeeded() ? AsyncResult<FileRead>(FileRead{.data = std::move(adopted).Value()})
                                   : AsyncResult<FileRead>(adopted.Error());
    }
    // This also covers a legacy copy of another account, which `AdoptLegacy` reports as not found.
    if (IsNotFound(read))
        co_return SyncResult::NoCopy();
    if (!read.Succeeded())
        co_return Failure(log_, "Download", VaultStatus::DownloadFailed, SyncCause::Of(read));

    FileRead copy = std::move(read).Value();
    CopyReader::Loaded taken = co_await copies_.Load(std::move(copy.data));
    VaultLoadResult& loaded = taken.read;
    // Tested before the stores, which are empty in this case too and would otherwise be reported
    // as an unreadable copy.
    if (!taken.backed_up)
        co_return SyncResult(VaultStatus::DownloadFailed, {.kind = SyncCause::Kind::BackupFailed});
    if (!loaded.stores) {
        // Only a decompression failure keeps its own status. Any other becomes `DownloadFailed`,
        // and `stage` carries the original one.
        const VaultStatus status =
            loaded.status == VaultStatus::DecompressFailed ? loaded.status : VaultStatus::DownloadFailed;
        co_return SyncResult(status, {.kind = SyncCause::Kind::CopyUnreadable, .stage = loaded.status});
    }
    // If this download began with ticket 5 and a sign-out has since called `ClearPending`, the
    // current ticket is 6, and the stores are dropped instead of parked.
    if (pending_.FinishDownload(ticket, std::move(*loaded.stores), std::move(copy.etag)))
        co_return SyncResult();
    log_.Write("The download was overtaken by another, by a load or by a sign-out");
    co_return SyncResult(VaultStatus::DownloadFailed, {.kind = SyncCause::Kind::Fault});
}

Task<AsyncResult<Bytes>> RemoteVault::AdoptLegacyRemoteFileAsync(std::string name) {
    return copies_.AdoptLegacy(&state_.GetActiveProvider(), AccountOf(state_.GetRecord()), std::move(name));
}

// Reading the copy, as every upload does first.

Task<SyncResult> RemoteVault::ReadCopyAsync(EntryMerger::Gate gate) {
    // The turn is a local, so the lock is held until the read and its merge have ended.
    const auto turn = co_await upload_mutex_.Lock();
    co_return co_await Guarded(ReadCopy(std::move(gate)), VaultStatus::UploadFailed, log_);
}

// The hold is not kept, only asked for as proof of the lock, so the caller has to keep it alive
// until the task is done.
Task<SyncResult> RemoteVault::ReadCopyAsync(const AsyncMutex::Turn& /*hold*/) {
    return Guarded(ReadCopy({}), VaultStatus::UploadFailed, log_);
}

Task<SyncResult> RemoteVault::ReadCopy(EntryMerger::Gate gate) {
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr || !record->AnySyncTarget())
        co_return SyncResult();
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetDataFileName(record);

    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded())
        co_return Failure(log_, "Reading the copy", VaultStatus::UploadFailed,
                          SyncCause::OfSignIn(signed_in));
    // Offers the validator of the last merged copy, so that a target whose copy is still the same
    // can answer `unchanged` without a new merge.
    AsyncResult<FileRead> read = co_await provider.ReadIfChangedAsync(name, pending_.MergedEtag());
    if (IsNotFound(read)) {
        // Absence means two things. After a merge from this target the copy must have been
        // deleted, and uploading would undo that; without one, the target is simply still empty.
        if (HasMergedCopy())
            co_return HoldBack(SyncCause::Kind::CopyGone,
                               "The copy that this device had merged is gone from " +
                                   Describe(name, provider) +
                                   "; nothing is uploaded until the target is chosen again");
        NoteMissingCopy();
        co_return SyncResult();
    }
    if (!read.Succeeded()) {
        // It may be what the failure came of.
        pending_.SetMergedEtag({});
        co_return Failure(log_, "Reading the copy", VaultStatus::UploadFailed, SyncCause::Of(read));
    }
    // What is owed or pending stays as it was, so an upload that was waiting goes ahead after
    // this. Only an earlier standstill is lifted.
    if (read.Value().unchanged) {
        pending_.SetStandstill(std::nullopt);
        co_return SyncResult();
    }
    co_return co_await Merge(std::move(read).Value(), std::move(gate));
}

// Merging it in.

Task<SyncResult> RemoteVault::Merge(FileRead read, EntryMerger::Gate gate) {
    CopyReader::Loaded copy = co_await copies_.Load(std::move(read.data));
    VaultLoadResult& loaded = copy.read;
    // A large copy takes a while to free, which would hold up the main thread.
    const auto free_copy = qScopeGuard([&] { FreeOnWorker(scheduler_, std::move(loaded.stores)); });
    // Fetched after the load, not before, because the vault may have been closed while the worker
    // ran.
    const AppRecord* own = state_.GetRecord();
    EntryStore* entries = state_.Entries();
    if (own == nullptr || entries == nullptr)
        co_return SyncResult(VaultStatus::UploadFailed, {.kind = SyncCause::Kind::Fault});
    if (!copy.backed_up)
        co_return SyncResult(VaultStatus::UploadFailed, {.kind = SyncCause::Kind::BackupFailed});
    if (!loaded.stores)
        co_return SyncResult(VaultStatus::UploadFailed,
                             {.kind = SyncCause::Kind::CopyUnreadable, .stage = loaded.status});
    const AppRecord& theirs = loaded.stores->settings.Current();
    // Which of the two vaults is to go on is for the user to say, at the next unlock.
    if (!own->SameVaultId(theirs.vault_id))
        co_return HoldBack(SyncCause::Kind::OtherVault,
                           "The remote copy belongs to another vault; nothing is uploaded");
    // Its entries are not this account's to take in, and an upload would put an end to them.
    if (AccountOf(own) != AccountOf(&theirs))
        co_return HoldBack(SyncCause::Kind::OtherAccount,
                           "The remote copy belongs to another account; nothing is uploaded");
    // This device's own latest upload holds all that it had then, and what came later is pending.
    if (theirs.last_saved == pending_.UploadedStamp()) {
        // An empty stamp equals no time, so this branch needs an upload that is known to have
        // succeeded. If a save came during that upload, it is still pending and stays owed;
        // otherwise the read settles the debt. No merge is needed either way.
        pending_.SetOwed(VaultNames::GetSyncTargetName(own), pending_.IsUploadPending(), /*merged=*/true);
        pending_.SetMergedEtag(std::move(read.etag));
        pending_.SetStandstill(std::nullopt);
        local_.WriteOwedAsync();
        co_return SyncResult();
    }
    if (const MergeOutcome merged = co_await TakeInCopy(loaded.stores->entries, std::move(read.etag),
                                                        EntryMerger::Objects::Updated, std::move(gate));
        merged != MergeOutcome::Merged) {
        const SyncCause::Kind kind = merged == MergeOutcome::TooManyEntries ? SyncCause::Kind::TooManyEntries
                                     : merged == MergeOutcome::VaultClosed  ? SyncCause::Kind::Fault
                                                                            : SyncCause::Kind::BackupFailed;
        co_return SyncResult(VaultStatus::UploadFailed, {.kind = kind});
    }
    const MergeStats& stats = merger_.Stats();
    // `unseen` is not logged but still calls for a save. When all four counts are zero the entries
    // are as before, and only the note of what is owed has to be written.
    if (stats.added + stats.updated + stats.removed + stats.unseen > 0) {
        log_.Write("The copy brought " + std::to_string(stats.added) + " added, " +
                   std::to_string(stats.updated) + " updated, " + std::to_string(stats.removed) + " removed");
        local_.SaveLocallyAsync();
        if (copy_merged_)
            copy_merged_();
    } else {
        local_.WriteOwedAsync();
    }
    co_return SyncResult();
}

Task<MergeOutcome> RemoteVault::TakeInCopy(EntryStore copy, std::string etag, EntryMerger::Objects objects,
                                           EntryMerger::Gate gate) {
    // The merger gets a function instead of a pointer, so it can look the entries up again after
    // its own waits, when the vault may have been closed or loaded anew.
    const MergeOutcome merged = co_await merger_.MergeCopy([state = &state_] { return state->Entries(); },
                                                           copy, objects, std::move(gate));
    const EntryStore* entries = state_.Entries();
    if (merged != MergeOutcome::Merged || entries == nullptr)
        co_return merged;
    // Compared after the merge, against the result. If the copy holds A and B and this device A
    // and C, the merge gives A, B and C; the copy lacks C, so an upload is owed. Had this device
    // held only A, nothing would be owed, and a pending upload would be called off below.
    const bool owed = !CopyHoldsAll(copy, *entries);
    pending_.SetOwed(VaultNames::GetSyncTargetName(state_.GetRecord()), owed, /*merged=*/true);
    pending_.SetMergedEtag(std::move(etag));
    pending_.SetStandstill(std::nullopt);
    // A save under way still raises the upload when it ends, which then finds nothing owed.
    pending_.SetPendingUpload(owed);
    co_return MergeOutcome::Merged;
}

void RemoteVault::NoteMissingCopy() {
    const EntryStore* entries = state_.Entries();
    const bool owed = entries != nullptr && !HoldsNothing(*entries);
    // `merged` goes to false, so that the next read which finds nothing does not take the absence
    // for a deletion.
    pending_.SetOwed(VaultNames::GetSyncTargetName(state_.GetRecord()), owed, /*merged=*/false);
    pending_.SetMergedEtag({});
    pending_.SetStandstill(std::nullopt);
    // Only ever raises the upload. With nothing here to send, a pending one is left as it is.
    if (owed)
        pending_.SetPendingUpload(true);
}

// The target has to match as well: a merge from one target says nothing about a copy missing from
// another.
bool RemoteVault::HasMergedCopy() const {
    const OwedUpload& owed = pending_.Owed();
    return owed.merged && owed.target == VaultNames::GetSyncTargetName(state_.GetRecord());
}

// What stops `UploadPending` is the failed result; the upload itself stays pending. The standstill
// lasts until a later read or upload succeeds, or `PendingSync` is told to forget.
// `ReplaceCopyAsync` does not read first and so passes it by.
SyncResult RemoteVault::HoldBack(SyncCause::Kind kind, const std::string& why) {
    log_.Write(why);
    const SyncCause cause{.kind = kind};
    pending_.SetStandstill(cause);
    return {VaultStatus::UploadFailed, cause};
}

// Uploading, after the copy has been read and merged.

Task<SyncResult> RemoteVault::UploadIfPendingAsync(EntryMerger::Gate gate) {
    const auto turn = co_await upload_mutex_.Lock();
    co_return co_await UploadPending(std::move(gate));
}

Task<SyncResult> RemoteVault::UploadIfPendingAsync(AsyncMutex::Turn hold, EntryMerger::Gate gate) {
    // Moved to a local, which is destroyed as the body ends. A coroutine parameter lives as long
    // as the frame, which could keep the lock for longer.
    const AsyncMutex::Turn turn = std::move(hold);
    co_return co_await UploadPending(std::move(gate));
}

Task<SyncResult> RemoteVault::MarkAndUploadAsync() {
    // Marked before waiting for the lock, which makes the ticket of a running upload stale. If
    // that one began with ticket 4, the ticket is now 5, so its `FinishUpload(4)` clears nothing,
    // and the upload asked for here still finds work to do.
    pending_.SetPendingUpload(true);
    return UploadIfPendingAsync();
}

Task<SyncResult> RemoteVault::MarkAndUploadAsync(const AsyncMutex::Turn& /*hold*/) {
    pending_.SetPendingUpload(true);
    return UploadPending({});
}

Task<SyncResult> RemoteVault::ReplaceCopyAsync(const AsyncMutex::Turn& /*hold*/) {
    // Marked first so that a failed replacement is still pending and can be tried again.
    pending_.SetPendingUpload(true);
    return Guarded(Upload(), VaultStatus::UploadFailed, log_);
}

Task<> RemoteVault::WaitForUploads() {
    // The turn that comes back is dropped at once; only the wait for it matters.
    co_await upload_mutex_.Lock();
}

Task<SyncResult> RemoteVault::UploadPending(EntryMerger::Gate gate) {
    if (!pending_.IsUploadPending())
        co_return SyncResult();
    const AppRecord* record = state_.GetRecord();
    // A null record is not the same as a record without a target: it leaves the upload pending,
    // and `Upload` then fails with `NotBuilt`.
    if (record != nullptr && !record->AnySyncTarget()) {
        pending_.SetPendingUpload(false);
        co_return SyncResult();
    }
    // Another device may have uploaded since the copy was last read, and only a merge keeps what it brought.
    if (const SyncResult read = co_await Guarded(ReadCopy(std::move(gate)), VaultStatus::UploadFailed, log_);
        read.Failed())
        co_return read;
    // The merge may have found that the copy already holds everything, and then it has called the
    // upload off.
    if (!pending_.IsUploadPending())
        co_return SyncResult();
    co_return co_await Guarded(Upload(), VaultStatus::UploadFailed, log_);
}

Task<SyncResult> RemoteVault::Upload() {
    // Without stores there is nothing to build the upload from.
    constexpr SyncCause kNoStores{.kind = SyncCause::Kind::NotBuilt, .stage = VaultStatus::SerializeFailed};
    const AppRecord* record = state_.GetRecord();
    if (record == nullptr)
        co_return SyncResult(VaultStatus::UploadFailed, kNoStores);
    // Checked here too, since `ReplaceCopyAsync` arrives without passing through `UploadPending`.
    if (!record->AnySyncTarget()) {
        pending_.SetPendingUpload(false);
        co_return SyncResult();
    }
    SyncProvider& provider = state_.GetActiveProvider();
    const std::string name = VaultNames::GetDataFileName(record);
    // Has to come before the snapshot. A save during the snapshot, the build or the transfer may
    // be missing from the blob; it raises the ticket, and `FinishUpload` then leaves the upload
    // pending.
    const PendingSync::Ticket ticket = pending_.BeginUpload();

    std::optional<PackedStores> snapshot = co_await state_.TakeSnapshotInSlices(time_, scheduler_);
    if (!snapshot)
        co_return SyncResult(VaultStatus::UploadFailed, kNoStores);
    // Read now, because the snapshot is moved away on the next line.
    const Timestamp stamp = snapshot->Record().last_saved;
    std::optional<VaultBlobResult> backed_up = co_await BuildUpload(std::move(*snapshot));
    if (!backed_up)
        co_return Failure(log_, "Upload", VaultStatus::UploadFailed, {.kind = SyncCause::Kind::BackupFailed});
    VaultBlobResult built = std::move(*backed_up);
    if (built.status != VaultStatus::Ok) {
        log_.Write("Upload not built: " + VaultFormat::Describe(built.status, built.reason));
        co_return SyncResult(VaultStatus::UploadFailed,
                             {.kind = SyncCause::Kind::NotBuilt, .stage = built.status});
    }

    log_.Write("Upload of " + Describe(name, provider) + ", " + std::to_string(built.blob.size()) + " bytes");
    // A sign-in that fails here has not touched the remote copy, so the validator and the stamp
    // are still kept at this point.
    const AsyncResult<bool> signed_in = co_await provider.EnsureSignedInAsync(/*interactive=*/false);
    if (!signed_in.Succeeded())
        co_return Failure(log_, "Upload", VaultStatus::UploadFailed, SyncCause::OfSignIn(signed_in));
    // Whether or not it arrives, the copy there may no longer be the one that the validator stands for.
    pending_.SetMergedEtag({});
    pending_.SetUploadedStamp(std::nullopt);
    const AsyncResult<bool> uploaded = co_await provider.UploadAsync(std::move(built.blob), name);
    if (!uploaded.Succeeded())
        co_return Failure(log_, "Upload", VaultStatus::UploadFailed, SyncCause::Of(uploaded));
    log_.Write("Upload done");
    pending_.SetStandstill(std::nullopt);
    // Lets the next read recognise this blob by its `last_saved` and skip the merge. `owed` is not
    // cleared here; that is left to such a read.
    pending_.SetUploadedStamp(stamp);
    pending_.FinishUpload(ticket);
    co_return SyncResult();
}

Task<std::optional<VaultBlobResult>> RemoteVault::BuildUpload(PackedStores snapshot) {
    return RunOnWorker(scheduler_, [this, backup = merger_.Backup(), now = time_.Now(),
                                    stores = std::move(snapshot)]() mutable {
        // Unpacked on the worker from a snapshot it owns, so dropping surplus versions changes the
        // blob and not the open entries.
        VaultStores unpacked = std::move(stores).Unpack();
        // The copy would lose for good a version that is in no file here.
        if (!backup.KeepOneVersionEach(unpacked.entries, now))
            return std::optional<VaultBlobResult>();
        return std::optional(VaultFormat::BuildSaveBlob(std::move(unpacked), sealer_));
    });
}

}  // namespace keyfold
