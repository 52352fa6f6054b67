/*
 * Moves the vault between memory and disk in coroutines that leave the file work to a worker. A
 * save takes its snapshot under hold_, queues for file_mutex_ and then lets hold_ go, so the disk
 * sees saves in the order of their snapshots. Where both mutexes are needed, hold_ comes first.
 * The counts of writes and snapshots under way tell a load that has just ended whether what it
 * read is already out of date.
 */
#include "vault/local/local_vault.h"

#include <tuple>

#include "platform/worker.h"
#include "vault/merge/entry_merger.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

// Patches the tokens into the stores as they are on disk, so that half-made edits in memory stay
// out of the file. A missing file has to be ruled out first, because ReadStores would create an
// empty vault in its place.
bool ReplaceStoredTokens(VaultFile& file, const AppRecord& record) {
    std::optional<VaultStores> stored = file.IsMissing() ? std::nullopt : file.ReadStores();
    if (!stored)
        return false;
    stored->settings.Current().CopyTokensFrom(record);
    return file.WriteStores(std::move(*stored)) == VaultStatus::Ok;
}

}  // namespace

LocalVault::LocalVault(Scheduler& scheduler, AppState& state, PendingSync& pending, VaultFile& file,
                       const NetworkTime& time, const MergeBackup& backup)
    : scheduler_(scheduler),
      state_(state),
      pending_(pending),
      file_(file),
      time_(time),
      backup_(backup),
      hold_(scheduler),
      file_mutex_(scheduler) {
    // The callback keeps `this`, so this object has to outlive every token change that state_
    // reports.
    state_.OnRefreshTokenChanged([this] { SaveTokens(); });
}

Task<VaultStatus> LocalVault::LoadLocalAsync() {
    // The turn is dropped at once. This only waits until a holder is done, and saves can still be
    // asked for while the file is being read.
    co_await hold_.Lock();
    pending_.ClearPending();
    const auto turn = co_await file_mutex_.Lock();
    kept_aside_.reset();
    load_failure_ = VaultStatus::Ok;
    // After a failed save memory is ahead of the file, and reading the file now would throw those
    // changes away.
    if (save_failed_ && state_.GetRecord() != nullptr)
        co_return VaultStatus::Ok;

    // Once the file has vanished, the open stores are the only copy.
    std::optional<VaultStores> rescued = file_.IsMissing() ? state_.TakeSnapshot(time_) : std::nullopt;
    auto [stores, owed, kept_as, failure] = co_await RunOnWorker(
        scheduler_,
        [this, now = time_.Now(), if_missing = std::move(rescued).value_or(VaultStores::Empty())]() mutable {
            return file_.Load(std::move(if_missing), [this, now](VaultStores& read) {
                SettleLoaded(read.entries, now);
                // The file keeps them all meanwhile, and the next save tries the backup again.
                std::ignore = backup_.KeepOneVersionEach(read.entries, now);
            });
        });
    const bool is_open = state_.GetRecord() != nullptr;
    if (!stores) {
        kept_aside_ = std::move(kept_as);
        load_failure_ = failure;
        if (!is_open)
            state_.InitStores();
        co_return VaultStatus::LocalLoadFailed;
    }
    // A write that was asked for meanwhile has made the file's content old.
    if (!is_open || (!IsSaving() && snapshots_under_way_ == 0)) {
        FreeOnWorker(scheduler_, state_.SetStores(std::move(*stores)));
        // Only here is the file's content in memory as well, so a later write may replace the file
        // without keeping it aside. When this block is skipped, the mark stays as it was.
        file_.NoteTakenIn();
        state_.RestoreTokens();
        pending_.RestoreOwed(std::move(owed), VaultNames::GetSyncTargetName(state_.GetRecord()));
        written_owed_.reset();
        save_failed_ = false;
    }
    co_return VaultStatus::Ok;
}

Task<VaultStatus> LocalVault::SaveAsync() {
    return Save(/*raises_upload=*/true);
}

Task<VaultStatus> LocalVault::SaveLocallyAsync() {
    return Save(/*raises_upload=*/false);
}

// The argument shows that the caller has hold_ already. Locking it here again would wait for the
// caller's own turn and never end.
Task<VaultStatus> LocalVault::SaveLocallyAsync(const AsyncMutex::Turn& /*hold*/) {
    co_return co_await Write(co_await TakeSnapshot(), /*raises_upload=*/false);
}

Task<VaultStatus> LocalVault::SaveNow() {
    state_.InitStores();
    return SaveLocallyAsync();
}

Task<> LocalVault::WriteOwedAsync() {
    const auto turn = co_await file_mutex_.Lock();
    // Read after the wait, so that a change made while other writes had the file is included.
    OwedUpload owed = pending_.Owed();
    // An empty written_owed_ equals no record, so after a load or a failed write the record is
    // written even if it has not changed.
    if (owed == written_owed_)
        co_return;
    const bool written = co_await RunOnWorker(scheduler_, [this, owed] { return file_.WriteOwed(owed); });
    NoteOwedWritten(std::move(owed), written);
}

void LocalVault::NoteOwedWritten(OwedUpload owed, bool written) {
    if (written)
        written_owed_ = std::move(owed);
    else
        written_owed_.reset();
}

Task<> LocalVault::WaitForSaves() {
    // Waiting for hold_ also outlasts a snapshot that Save is still taking, which IsSaving does
    // not count.
    co_await hold_.Lock();
    // Each pass queues behind the writes that are waiting by then and drops its turn at once.
    // Another write may have joined meanwhile, hence the loop.
    while (IsSaving())
        co_await file_mutex_.Lock();
}

Task<VaultStatus> LocalVault::FinishSaves() {
    co_await WaitForSaves();
    if (!save_failed_)
        co_return VaultStatus::Ok;
    co_return co_await Save(upload_owed_);
}

Task<VaultStatus> LocalVault::Save(bool raises_upload) {
    AsyncMutex::Turn turn = co_await hold_.Lock();
    // Under the turn, so that the writes queue up in the order of their snapshots.
    std::optional<PackedStores> snapshot = co_await TakeSnapshot();
    Task<VaultStatus> written = Write(std::move(snapshot), raises_upload);
    // The write has its place in the queue by now, so the next save can take its snapshot while
    // this one is still on its way to the disk.
    turn.reset();
    co_return co_await written;
}

Task<std::optional<PackedStores>> LocalVault::TakeSnapshot() {
    ++snapshots_under_way_;
    std::optional<PackedStores> snapshot = co_await state_.TakeSnapshotInSlices(time_, scheduler_);
    --snapshots_under_way_;
    co_return snapshot;
}

Task<VaultStatus> LocalVault::Write(std::optional<PackedStores> snapshot, bool raises_upload) {
    if (!snapshot)
        co_return VaultStatus::SaveFailed;
    // Copied before the snapshot moves to the worker, because ClearDirtyIfSaved later needs the
    // record exactly as it was saved.
    AppRecord record = snapshot->Record();
    // Noted before the wait for the file: each write reads what is owed once it has its turn, so
    // even one queued earlier records this debt.
    if (raises_upload && record.AnySyncTarget())
        pending_.Owe(VaultNames::GetSyncTargetName(&record));

    // Counted before the wait, so that IsSaving covers queued writes as well as the running one.
    ++writes_under_way_;
    const auto turn = co_await file_mutex_.Lock();
    // Owed first: a crash between the two writes then costs at most an upload more.
    OwedUpload owed = pending_.Owed();
    const auto [owed_written, status] = co_await RunOnWorker(
        scheduler_, [this, owed, now = time_.Now(), stores = std::move(*snapshot)]() mutable {
            const bool written = file_.WriteOwed(owed);
            VaultStores unpacked = std::move(stores).Unpack();
            // The file is the one place that still holds a version that has not been backed up.
            if (!backup_.KeepOneVersionEach(unpacked.entries, now))
                return std::pair(written, VaultStatus::SaveFailed);
            return std::pair(written, file_.WriteStores(std::move(unpacked)));
        });
    // This has to come before ClearDirtyIfSaved, which gives up while any write is counted and
    // would otherwise stop at this very one.
    --writes_under_way_;
    NoteOwedWritten(std::move(owed), owed_written);

    save_failed_ = status != VaultStatus::Ok;
    // Remembers across failures in a row that an upload was wanted. If SaveAsync fails, this is
    // true; if SaveLocallyAsync then fails too, true || false keeps it true, and the retry in
    // FinishSaves raises the upload.
    upload_owed_ = save_failed_ && (upload_owed_ || raises_upload);
    if (save_failed_)
        co_return status;
    ClearDirtyIfSaved(std::move(record));
    if (raises_upload)
        pending_.SetPendingUpload(true);
    co_return status;
}

Task<> LocalVault::SaveTokens() {
    // Memory may be in the middle of something, such as a half-typed app password or a change of target.
    AppRecord record = *state_.GetRecord();
    ++writes_under_way_;
    const auto turn = co_await file_mutex_.Lock();
    const bool written = co_await RunOnWorker(
        scheduler_, [this, record = std::move(record)] { return ReplaceStoredTokens(file_, record); });
    --writes_under_way_;
    // When there was no readable file to patch, or the patched one was not written, a save of the
    // whole memory is started instead, and nothing waits for it.
    if (!written)
        SaveLocallyAsync();
}

// Clears the dirty mark only if the record in memory still equals the one written. The tokens,
// last_saved and dirty are first made the same on both sides, so they cannot cause a difference.
// An edit made during the write does, and then the mark stays. While another write is under way,
// the decision is left to that one.
void LocalVault::ClearDirtyIfSaved(AppRecord saved) {
    AppRecord* record = state_.GetRecord();
    if (record == nullptr || IsSaving())
        return;
    // A change in these is not the user's.
    saved.CopyTokensFrom(*record);
    saved.last_saved = record->last_saved;
    saved.dirty = record->dirty;
    if (saved == *record)
        record->dirty = false;
}

}  // namespace keyfold
