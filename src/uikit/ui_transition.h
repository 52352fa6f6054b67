#pragma once

#include <functional>

#include <QQmlListProperty>

#include "scene/component.h"
#include "uikit/ui_transition_step.h"

namespace keyfold {

/// Shows and hides its node by animating one progress, from 0 (hidden) to 1 (shown), through a list of steps:
///
///     UiTransition { progress: 0; toggleActive: true; UiTransitionStep { kind: UiTransitionStep.LocalX } }
///
/// A completion is reported last, when the node is in its new state, so a callback may start anything. If the
/// node is deactivated on the way, the transition jumps to where it was heading and reports nothing.
class UiTransition : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "steps")
    Q_PROPERTY(QQmlListProperty<keyfold::UiTransitionStep> steps READ StepList)
    /// In seconds. A reversal takes the whole duration too.
    Q_PROPERTY(double duration MEMBER duration_)
    Q_PROPERTY(double showDelay MEMBER show_delay_)
    Q_PROPERTY(double hideDelay MEMBER hide_delay_)
    /// Whether the node is inactive while it is hidden.
    Q_PROPERTY(bool toggleActive MEMBER toggle_active_)
    /// Whether the node takes no input while it is hidden or hiding.
    Q_PROPERTY(bool toggleRaycasts MEMBER toggle_raycasts_)
    /// A looping animation starts over at its end and never completes.
    Q_PROPERTY(bool loop MEMBER loop_)
    /// The state in which the node wakes.
    Q_PROPERTY(float progress MEMBER progress_)

public:
    using Callback = std::function<void()>;
    using ProgressListener = std::function<void(UiTransition& transition, float progress)>;

    using Component::Component;

    /// The callback replaces an earlier one of its direction. It is called at once when the node is there
    /// already, is on its way there, or cannot animate because it is inactive.
    void Show(Callback on_shown = {});
    void Hide(Callback on_hidden = {});
    /// Jumps to hidden, dropping the callback of a `Hide`, and shows.
    void ShowFromStart(Callback on_shown = {});
    /// Jumps to hidden, dropping the callback of a `Hide`.
    void HideAtOnce();
    /// Stops and jumps. Arriving at 0 or 1 is a completion; staying there is not.
    void SetProgress(float progress);
    /// Leaves the progress where it is.
    void StopAll();

    /// Applies the steps at the current progress.
    void Refresh();
    /// Makes the node active and interactive, as far as the transition toggles these, unless it is hidden.
    void ApplyVisibility();

    [[nodiscard]] float Progress() const { return progress_; }
    /// True during the delay too.
    [[nodiscard]] bool IsAnimating() const { return routine_.IsRunning(); }
    [[nodiscard]] const QList<UiTransitionStep*>& Steps() const { return steps_; }
    /// The first step of this kind, or null.
    [[nodiscard]] UiTransitionStep* FindStep(UiTransitionStepKind kind) const;
    void SetProgressListener(ProgressListener listener) { progress_listener_ = std::move(listener); }

Q_SIGNALS:
    void shown();
    void hidden();

private:
    enum class Motion { None, Showing, Hiding };

    void Awake() override;
    void OnDisable() override;

    [[nodiscard]] QQmlListProperty<UiTransitionStep> StepList() { return {this, &steps_}; }
    void Begin(Motion motion);
    /// Returns the motion that it ended.
    Motion Halt();
    Routine Animate(Motion motion);
    void Apply(float progress);
    void SetPresent(bool present);
    void SetRaycasts(bool on);
    void CompleteShow();
    void CompleteHide();
    void NotifyShown();
    void NotifyHidden();

    QList<UiTransitionStep*> steps_;
    double duration_ = 0.3;
    double show_delay_ = 0;
    double hide_delay_ = 0;
    bool toggle_active_ = false;
    bool toggle_raycasts_ = true;
    bool loop_ = false;
    float progress_ = 1;

    ProgressListener progress_listener_;
    Callback on_shown_;
    Callback on_hidden_;
    Motion motion_ = Motion::None;
    RoutineHandle routine_;
};

}  // namespace keyfold
