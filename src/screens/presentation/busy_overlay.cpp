/*
 * Covers the screen's work with one of several icon layouts, and hides when the last running
 * operation has ended. ShowWhile picks the icons, starts the spinner and hands the operation to
 * Run, which counts it and turns an exception into a status. Both ways of hiding end in OnHidden,
 * which stops the spinner.
 */
#include "screens/presentation/busy_overlay.h"

#include "uikit/ui_transition.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

// The values are positions in icons_, so the order here must match that list.
enum Icon { Card, CardSpinner, BareSpinner, SyncSign, BootCaption, TransferCaption };

constexpr int kSpinStepDegrees = 30;
constexpr int kFullTurnDegrees = 360;
constexpr Duration kSpinStepTime = 100ms;

QList<Icon> IconsOf(BusyLayout layout) {
    switch (layout) {
    case BusyLayout::Working:
        return {Card, CardSpinner};
    case BusyLayout::Spinner:
        return {BareSpinner};
    case BusyLayout::Indicator:
        return {SyncSign};
    case BusyLayout::Boot:
        return {BareSpinner, BootCaption};
    case BusyLayout::Transfer:
        return {Card, CardSpinner, TransferCaption};
    }
    // A layout without a case shows no icon at all.
    return {};
}

}  // namespace

Task<VaultStatus> BusyOverlay::RunRoutine(BusyLayout layout, Operation operation) {
    // The operation must not be empty: ShowWhile would then return nothing, and value() would
    // throw.
    return ShowWhile(layout, std::move(operation)).value();
}

Task<VaultStatus> BusyOverlay::RunRoutine(BusyLayout layout, Task<VaultStatus> running) {
    return RunRoutine(layout, [running = std::move(running)] { return running; });
}

std::optional<Task<VaultStatus>> BusyOverlay::ShowWhile(BusyLayout layout, Operation operation) {
    busy_ = true;
    status_ = VaultStatus::Ok;
    const QList<Icon> shown = IconsOf(layout);
    for (qsizetype icon = 0; icon < icons_.size(); ++icon)
        icons_[icon]->SetActive(shown.contains(icon));
    transition_->ShowFromStart();
    RestartRoutine(spinner_, Spin());
    // With no operation to wait for, the overlay stays until Hide is called.
    if (!operation)
        return std::nullopt;
    return Run(this, std::move(operation));
}

void BusyOverlay::Hide(bool immediate) {
    // Stays true while an operation runs, even though the overlay itself goes.
    busy_ = running_operations_ > 0;
    if (immediate) {
        transition_->SetProgress(0);
        // Called directly, so that the spinner is stopped and the overlay inactive before this
        // returns.
        OnHidden();
    } else {
        transition_->Hide([this] { OnHidden(); });
    }
}

Task<VaultStatus> BusyOverlay::Run(QPointer<BusyOverlay> overlay, Operation operation) {
    ++overlay->running_operations_;
    // The overlay may be gone when the operation ends; the log is not.
    FileLog& log = overlay->vault_->log;
    VaultStatus status{};
    try {
        status = co_await operation();
    } catch (const std::exception& error) {
        log.Write(std::string("An operation under the busy overlay threw: ") + error.what());
        status = kFaulted;
    } catch (...) {
        log.Write("An operation under the busy overlay threw something other than an exception");
        status = kFaulted;
    }
    // The pointer turns null if the overlay was deleted during the wait; the caller still gets the
    // status.
    if (overlay != nullptr) {
        overlay->status_ = status;
        // Of two overlapping operations, the first to end takes the count from 2 to 1 and leaves
        // the overlay up; the second hides it.
        if (--overlay->running_operations_ == 0)
            overlay->Hide(false);
    }
    co_return status;
}

void BusyOverlay::SetSpinning(bool spinning) {
    if (spinning) {
        // Restarting a running spinner would make it jump back to its first step.
        if (!spinner_.IsRunning())
            RestartRoutine(spinner_, Spin());
        return;
    }
    spinner_.Stop();
    for (const Icon icon : {CardSpinner, BareSpinner, SyncSign})
        icons_.at(icon)->SetLocalEulerAngles({0, 0, 0});
}

Routine BusyOverlay::Spin() {
    for (int angle = 0;; co_await Wait(kSpinStepTime)) {
        // Goes from 30 to 330 and then to 0, so twelve steps of 100 ms make a turn in about 1.2
        // seconds.
        angle = (angle + kSpinStepDegrees) % kFullTurnDegrees;
        for (const Icon icon : {CardSpinner, BareSpinner, SyncSign})
            icons_.at(icon)->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    }
}

void BusyOverlay::OnHidden() {
    spinner_.Stop();
    SetActive(false);
}

}  // namespace keyfold
