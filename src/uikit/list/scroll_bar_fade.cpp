/*
 * Fades the bar in when the offset differs from the one last seen, and out once it has rested;
 * `StartFade` has to be called repeatedly to notice a move, and `Reset` ends everything at once.
 */
#include "uikit/list/scroll_bar_fade.h"

#include "scene/scroll_bar.h"
#include "scene/scroll_view.h"
#include "scene/stage.h"
#include "uikit/easing.h"

namespace keyfold {
namespace {

constexpr float kFadeSeconds = 0.2F;
constexpr Duration kCheckPeriod = 1s;
constexpr Duration kLinger = 1s;

}  // namespace

ScrollBarFade::ScrollBarFade(ScrollView& view) : view_(view), last_offset_(view.Offset()) {}

void ScrollBarFade::SetAutoHide(bool on) {
    if (std::exchange(auto_hide_, on) != on)
        Reset();
}

void ScrollBarFade::StartFade() {
    if (view_.Offset() != last_offset_ && !fade_.IsRunning())
        fade_ = view_.StartRoutine(ShowWhileMoving());
}

void ScrollBarFade::Reset() {
    fade_.Stop();
    last_offset_ = view_.Offset();
    view_.GetScrollBar().SetAlpha(auto_hide_ ? 0 : 1);
}

Routine ScrollBarFade::ShowWhileMoving() {
    Scheduler& scheduler = view_.GetStage().GetScheduler();
    co_await FadeTo(1);
    // Each check compares with the previous one. If the content stops 0.4 s after a check, the
    // next still sees a move and the one after sees none; with the linger, the fade-out begins 2.6
    // s after the stop.
    while (std::exchange(last_offset_, view_.Offset()) != view_.Offset())
        co_await scheduler.Delay(kCheckPeriod);
    co_await scheduler.Delay(kLinger);
    co_await FadeTo(0);
}

Routine ScrollBarFade::FadeTo(double target) {
    ScrollBar& bar = view_.GetScrollBar();
    const double from = bar.Alpha();
    for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += ToSeconds(view_.GetStage().DeltaTime())) {
        bar.SetAlpha(Easing::Lerp(elapsed, kFadeSeconds, from, target, EaseType::Linear));
        co_await view_.GetStage().NextFrame();
    }
    bar.SetAlpha(target);
}

}  // namespace keyfold
