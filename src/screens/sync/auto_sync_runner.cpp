#include "screens/sync/auto_sync_runner.h"

#include "scene/stage.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/language/localization.h"
#include "screens/sync/sync_cause_text.h"
#include "screens/texts.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr Duration kFirstCheck = 2s;
constexpr Duration kCheckInterval = 1s;
constexpr Duration kFirstRetry = 1s;
constexpr Duration kSlowestRetry = 60s;
constexpr Duration kHintStep = 1s;
/// How long "Synced" stays before the indicator fades.
constexpr Duration kSyncedShownFor = 2s;

Task<> WhileActive(QPointer<Node> node, Scheduler* scheduler) {
    while (node != nullptr && node->IsActiveInHierarchy())
        co_await scheduler->Delay(kCheckInterval);
}

}  // namespace

void AutoSyncRunner::Start() {
    paused_ = false;
    countdown_.Stop();
    RestartRoutine(loop_, Loop());
}

Routine AutoSyncRunner::Loop() {
    indicator_->Hide(/*immediate=*/true);
    co_await Wait(kFirstCheck);
    last_contact_ = Now();
    for (;;) {
        if (!paused_ && vault_->pending.IsUploadPending()) {
            co_await RunSync();
        } else if (!paused_ && IsReadDue()) {
            co_await ReadCopy();
        } else {
            co_await Wait(kCheckInterval);
        }
    }
}

Routine AutoSyncRunner::RunSync() {
    // Without a target the upload only clears the flag, which is nothing to show.
    const bool shown = IsTargetSet();

    Duration delay = kFirstRetry;
    for (;;) {
        co_await WaitForEditor();
        // Nothing is under way while another holds the uploads back, as an unlock does while its message is
        // open.
        AsyncMutex::Turn turn = co_await vault_->remote.HoldUploads();
        if (!vault_->pending.IsUploadPending()) {
            indicator_->Hide(/*immediate=*/false);
            co_return;
        }
        if (shown)
            Show(Shown::Syncing);
        const SyncResult result = co_await vault_->remote.UploadIfPendingAsync(std::move(turn), MergeGate());
        last_contact_ = Now();
        if (!result.Failed())
            break;
        failure_ = result.Cause();
        Show(Shown::Held);
        // Only a change of target, or an unlock that settles which vault goes on, can help.
        while (vault_->pending.Standstill() && vault_->pending.IsUploadPending()) {
            failure_ = *vault_->pending.Standstill();
            // Said anew each second, in the language of the moment.
            RefreshCaption();
            SetHint(Reason());
            co_await Wait(kCheckInterval);
        }
        // Settled otherwise, as by a sign-out: nothing that this runner sent went through.
        if (!vault_->pending.IsUploadPending()) {
            indicator_->Hide(/*immediate=*/false);
            co_return;
        }
        RestartRoutine(countdown_, CountDownToRetry(delay));
        co_await Wait(delay);
        countdown_.Stop();
        SetHint(Reason());
        delay = std::min(2 * delay, kSlowestRetry);
    }
    if (!shown)
        co_return;
    Show(Shown::Synced);
    co_await Wait(kSyncedShownFor);
    indicator_->Hide(/*immediate=*/false);
}

Routine AutoSyncRunner::ReadCopy() {
    co_await WaitForEditor();
    if (!paused_ && !vault_->pending.IsUploadPending())
        co_await vault_->remote.ReadCopyAsync(MergeGate());
    last_contact_ = Now();
}

Task<> AutoSyncRunner::WaitForEditor() {
    return WhileActive(editor_, &GetStage().GetScheduler());
}

EntryMerger::Gate AutoSyncRunner::MergeGate() {
    // The merge may outlast the runner.
    return [editor = QPointer(editor_), scheduler = &GetStage().GetScheduler()] {
        return WhileActive(editor, scheduler);
    };
}

bool AutoSyncRunner::IsTargetSet() const {
    const AppRecord* record = vault_->state.GetRecord();
    return record != nullptr && record->AnySyncTarget();
}

bool AutoSyncRunner::IsReadDue() const {
    return IsTargetSet() && Now() - last_contact_ >= kReadInterval && !vault_->pending.Standstill();
}

Routine AutoSyncRunner::CountDownToRetry(Duration delay) {
    for (Duration left = delay; left > 0s; left -= kHintStep) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
        // Said anew each second, in the language of the moment.
        RefreshCaption();
        SetHint(Reason() + '\n' + localization_->Translate(Texts::kSyncRetrying, {QString::number(seconds)}));
        co_await Wait(std::min(left, kHintStep));
    }
}

void AutoSyncRunner::Show(Shown shown) {
    if (std::exchange(shown_, shown) != shown)
        Q_EMIT captionChanged();
    RefreshCaption();
    if (shown == Shown::Syncing)
        SetHint(localization_->Translate(Texts::kSyncUploading));
    else if (shown == Shown::Synced)
        SetHint(localization_->Translate(Texts::kSyncUploaded));
    else
        SetHint(Reason());
    // Shown once: showing again would fade it in anew.
    if (!indicator_->IsBusy())
        indicator_->ShowWhile(BusyLayout::Indicator);
    // Only what is under way turns.
    indicator_->SetSpinning(shown == Shown::Syncing);
}

void AutoSyncRunner::RefreshCaption() {
    static constexpr std::array kCaptions = {Texts::kSyncIndicator, Texts::kSyncDone, Texts::kSyncHeld};
    const QString caption = localization_->Translate(kCaptions.at(static_cast<std::size_t>(shown_)));
    if (std::exchange(caption_, caption) != caption)
        Q_EMIT captionChanged();
}

QString AutoSyncRunner::Reason() const {
    const char* what = HoldsForGood(failure_.kind) ? Texts::kSyncNotSent : Texts::kSyncNotLeft;
    return localization_->Translate(what) + '\n' + CauseText(*localization_, failure_);
}

void AutoSyncRunner::SetHint(const QString& hint) {
    if (std::exchange(hint_, hint) != hint)
        Q_EMIT hintChanged();
}

}  // namespace keyfold
