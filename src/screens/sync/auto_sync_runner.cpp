#include "screens/sync/auto_sync_runner.h"

#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/language/localization.h"
#include "screens/texts.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr Duration kFirstCheck = 2s;
constexpr Duration kCheckInterval = 1s;
constexpr Duration kFirstRetry = 1s;
constexpr Duration kSlowestRetry = 60s;
constexpr Duration kHintStep = 1s;

}  // namespace

void AutoSyncRunner::Start() {
    paused_ = false;
    countdown_.Stop();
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
    SetHint(localization_->Translate(Texts::kSyncUploading));
    while (co_await vault_->remote.UploadIfPendingAsync() != VaultStatus::Ok) {
        RestartRoutine(countdown_, CountDownToRetry(delay));
        co_await Wait(delay);
        SetHint(localization_->Translate(Texts::kSyncUploading));
        delay = std::min(2 * delay, kSlowestRetry);
    }
    indicator_->Hide(/*immediate=*/false);
}

Routine AutoSyncRunner::CountDownToRetry(Duration delay) {
    for (Duration left = delay; left > 0s; left -= kHintStep) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
        SetHint(localization_->Translate(Texts::kSyncRetrying, {QString::number(seconds)}));
        co_await Wait(std::min(left, kHintStep));
    }
}

void AutoSyncRunner::SetHint(const QString& hint) {
    if (std::exchange(hint_, hint) != hint)
        emit hintChanged();
}

}  // namespace keyfold
