/*
 * Turns the bytes of a remote copy into stores on a worker, and moves a copy that lies under the
 * plain vault file name to the name now in use. Both paths parse with `VaultFormat::Load`, but
 * only `Load` settles the entries and drops surplus versions; the move parses merely to learn
 * whose copy it is, and hands back the raw bytes. The worker lambdas reach the sealer through
 * `this`, so the reader has to outlive its tasks.
 */
#include "vault/remote/copy_reader.h"

#include "platform/worker.h"
#include "vault/merge/entry_versions.h"
#include "vault/remote/vault_names.h"

namespace keyfold {

CopyReader::CopyReader(Scheduler& scheduler, SealedBlob& sealer, const MergeBackup& backup,
                       const NetworkTime& time, FileLog& log)
    : scheduler_(scheduler), sealer_(sealer), backup_(backup), time_(time), log_(log) {}

Task<CopyReader::Loaded> CopyReader::Load(Bytes blob) {
    // The backup is copied and the time is read here, before the worker starts, so the lambda
    // shares neither with the calling thread.
    Loaded loaded = co_await RunOnWorker(
        scheduler_, [this, backup = backup_, now = time_.Now(), blob = std::move(blob)]() mutable {
            // Freed here rather than with the work, on the main thread.
            const Bytes copy = std::move(blob);
            Loaded result{.read = VaultFormat::Load(copy, sealer_)};
            std::optional<VaultStores>& stores = result.read.stores;
            if (stores) {
                SettleLoaded(stores->entries, now);
                // The upload that follows the merge replaces the copy, and with it what the copy alone holds.
                result.backed_up = backup.KeepOneVersionEach(stores->entries, now);
                // Callers have to look at `backed_up` before `stores`, since empty stores alone
                // could also mean an unreadable blob.
                if (!result.backed_up)
                    stores.reset();
            }
            return result;
        });
    if (!loaded.backed_up)
        log_.Write("A copy is not taken in, for what it holds twice could not be backed up");
    else if (!loaded.read.stores)
        log_.Write("A copy does not load: " + VaultFormat::Describe(loaded.read.status, loaded.read.reason));
    co_return loaded;
}

Task<AsyncResult<Bytes>> CopyReader::AdoptLegacy(SyncProvider* provider, std::string account,
                                                 std::string name) {
    const std::string old_name(VaultNames::kVaultFile);
    AsyncResult<Bytes> copy = co_await provider->DownloadAsync(old_name);
    if (!copy.Succeeded())
        co_return copy;

    log_.Write("Found " + old_name + " in place of " + name);
    // Only its account counts here: the download takes the copy in.
    const VaultLoadResult loaded = co_await RunOnWorker(
        scheduler_, [this, blob = copy.Value()] { return VaultFormat::Load(blob, sealer_); });
    if (!loaded.stores || account.empty() ||
        VaultNames::AccountOf(&loaded.stores->settings.Current()) != account)
        co_return ApiException{old_name + " is not this account's", ApiErrorCode::NotFound};

    // The old file goes only after the upload has succeeded, so the copy lies under one of the two
    // names throughout. The bytes are returned even when the upload fails.
    const AsyncResult<bool> uploaded = co_await provider->UploadAsync(copy.Value(), name);
    if (uploaded.Succeeded() && name != old_name)
        co_await provider->DeleteAsync(old_name);
    co_return copy;
}

}  // namespace keyfold
