#include "uikit/ui_transition.h"

#include <algorithm>
#include <cmath>

namespace keyfold {
namespace {

/// The part of a show animation after which the node takes input.
constexpr float kInteractiveFrom = 0.01F;

}  // namespace

void UiTransition::Show(Callback on_shown) {
    if (motion_ == Motion::Hiding)
        Halt();
    on_shown_ = std::move(on_shown);
    if (progress_ == 1 || motion_ == Motion::Showing)
        return CompleteShow();
    SetRaycasts(false);
    if (toggle_active_)
        GetNode().SetActive(true);
    Begin(Motion::Showing);
}

void UiTransition::Hide(Callback on_hidden) {
    if (motion_ == Motion::Showing)
        Halt();
    on_hidden_ = std::move(on_hidden);
    if (progress_ == 0 || motion_ == Motion::Hiding)
        return CompleteHide();
    SetRaycasts(false);
    Begin(Motion::Hiding);
}

void UiTransition::ShowFromStart(Callback on_shown) {
    on_hidden_ = nullptr;
    Halt();
    SetProgress(0);
    Show(std::move(on_shown));
}

void UiTransition::HideAtOnce() {
    on_hidden_ = nullptr;
    SetProgress(0);
}

void UiTransition::SetProgress(float progress) {
    if (progress == progress_)
        return StopAll();
    Halt();
    Apply(progress);
    if (progress == 1)
        CompleteShow();
    else if (progress == 0)
        CompleteHide();
    else
        SetRaycasts(true);
}

void UiTransition::StopAll() {
    if (Halt() != Motion::None)
        ApplyVisibility();
}

void UiTransition::Refresh() {
    Apply(progress_);
}

void UiTransition::ApplyVisibility() {
    SetPresent(progress_ > 0 || motion_ == Motion::Showing);
}

UiTransitionStep* UiTransition::FindStep(UiTransitionStepKind kind) const {
    const auto step = std::ranges::find(steps_, kind, &UiTransitionStep::kind);
    return step != steps_.end() ? *step : nullptr;
}

void UiTransition::Awake() {
    // A node that is parked one width aside must stay out of sight when it grows.
    const auto follow_size = [this] {
        if (progress_ != 1)
            Refresh();
    };
    connect(&GetNode(), &QQuickItem::widthChanged, this, follow_size);
    connect(&GetNode(), &QQuickItem::heightChanged, this, follow_size);
    Refresh();
    ApplyVisibility();
}

void UiTransition::OnDisable() {
    // Left halfway, the node would come back half drawn and deaf.
    const Motion motion = Halt();
    if (motion == Motion::None)
        return;
    if (!loop_)
        Apply(motion == Motion::Showing ? 1 : 0);
    if (progress_ == 0)
        SetPresent(false);
    else
        SetRaycasts(true);
}

void UiTransition::Begin(Motion motion) {
    if (!IsRunning())
        return SetProgress(motion == Motion::Showing ? 1 : 0);
    motion_ = motion;
    RestartRoutine(routine_, Animate(motion));
}

UiTransition::Motion UiTransition::Halt() {
    routine_.Stop();
    return std::exchange(motion_, Motion::None);
}

Routine UiTransition::Animate(Motion motion) {
    const bool showing = motion == Motion::Showing;
    const float target = showing ? 1 : 0;
    const double delay = showing ? show_delay_ : hide_delay_;
    co_await (delay > 0 ? Wait(FromSeconds(delay)) : NextFrame());

    float from = progress_;
    for (Duration start = Now();; co_await NextFrame()) {
        const float elapsed = duration_ > 0 ? ToSeconds(Now() - start) / duration_ : 1;
        if (showing && elapsed >= kInteractiveFrom)
            SetRaycasts(true);
        if (elapsed < 1) {
            Apply(std::clamp(std::lerp(from, target, elapsed), 0.0F, 1.0F));
        } else if (loop_) {
            from = 1 - target;
            start = Now();
            Apply(from);
        } else {
            break;
        }
    }

    Halt();
    Apply(target);
    if (showing)
        NotifyShown();
    else
        CompleteHide();
}

void UiTransition::Apply(float progress) {
    progress_ = progress;
    if (progress_listener_)
        progress_listener_(*this, progress);
    for (const UiTransitionStep* step : std::as_const(steps_))
        step->Apply(GetNode(), progress);
}

void UiTransition::SetPresent(bool present) {
    SetRaycasts(present);
    if (toggle_active_)
        GetNode().SetActive(present);
}

void UiTransition::SetRaycasts(bool on) {
    if (toggle_raycasts_)
        GetNode().SetInteractive(on);
}

void UiTransition::CompleteShow() {
    SetPresent(true);
    NotifyShown();
}

void UiTransition::CompleteHide() {
    SetPresent(false);
    NotifyHidden();
}

void UiTransition::NotifyShown() {
    const Callback callback = std::exchange(on_shown_, nullptr);
    Q_EMIT shown();
    if (callback)
        callback();
}

void UiTransition::NotifyHidden() {
    const Callback callback = std::exchange(on_hidden_, nullptr);
    Q_EMIT hidden();
    if (callback)
        callback();
}

}  // namespace keyfold
