#include "screens/sync/auto_sync_runner.h"

#include "screens/presentation/busy_overlay.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr Duration kFirstCheck = 2s;
constexpr Duration kCheckInterval = 1s;
constexpr Duration kFirstRetry = 1s;
constexpr Duration kSlowestRetry = 60s;

}  // namespace

void AutoSyncRunner::Start() {
    paused_ = false;
    RestartRoutine(loop_, Loop());
}

Routine AutoSyncRunner::Loop() {
    indicator_->Hide(/*immediate=*/true);
    co_await Wait(kFirstCheck);
    for (;;) {
        if (!paused_ && vault_->pending.IsUploadPending())
            co_await RunSync();
        else
            co_await Wait(kCheckInterval);
    }
}

Routine AutoSyncRunner::RunSync() {
    // Without a target the upload only clears the flag, which is nothing to show.
    const AppRecord* record = vault_->state.GetRecord();
    if (record != nullptr && record->AnySyncTarget())
        indicator_->ShowWhile(BusyLayout::Indicator);

    Duration delay = kFirstRetry;
    while (co_await vault_->remote.UploadIfPendingAsync() != VaultStatus::Ok) {
        co_await Wait(delay);
        delay = std::min(2 * delay, kSlowestRetry);
    }
    indicator_->Hide(/*immediate=*/false);
}

}  // namespace keyfold
