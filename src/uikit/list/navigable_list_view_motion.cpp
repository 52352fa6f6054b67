#include <algorithm>
#include <cmath>

#include "scene/scroll_bar.h"
#include "scene/stage.h"
#include "uikit/easing.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/list/selection_group.h"

namespace keyfold {
namespace {

/// In units a second: the glide at which the snap takes over.
constexpr qreal kSnapSpeed = 750;

}  // namespace

qreal NavigableListView::NormalizedPositionOf(int index) const {
    const bool can_scroll = MaxOffset() > 0 && index >= 0 && index < Count();
    const qreal from_start = can_scroll ? OffsetOf(index) / MaxOffset() : 0;
    return IsHorizontal() ? from_start : 1 - from_start;
}

void NavigableListView::RestartSnap() {
    StopSnap();
    if (IsReady() && snap_)
        RestartRoutine(snap_routine_, SnapToItem());
}

void NavigableListView::SetScrollbarAlpha(qreal alpha) {
    GetScrollBar().SetAlpha(alpha);
}

void NavigableListView::UpdateScrollbarVisibility() {
    SetAutoHideScrollbar(auto_hide_scrollbar_);
    if (auto_hide_scrollbar_)
        StartScrollbarFade();
}

void NavigableListView::OnDisable() {
    ScrollView::OnDisable();
    bar_fade_.Reset();
}

qreal NavigableListView::OffsetOf(int index) const {
    return std::clamp(layout_.Centre(index) - ViewportLength() / 2, 0.0, MaxOffset());
}

bool NavigableListView::Advance(EasedScroll scroll) {
    const double elapsed = ToSeconds(Now() - scroll.start);
    if (elapsed >= scroll_duration_) {
        SetOffset(scroll.target);
        return false;
    }
    // The curve is read from its end, where single precision is fine enough for millions of units.
    const qreal remaining = Easing::InCubic(1 - elapsed / scroll_duration_);
    SetOffset(std::lerp(scroll.target, scroll.from, remaining));
    GetStage().RequestFrame();
    return true;
}

void NavigableListView::StopAutomaticScrolling() {
    eased_scroll_.reset();
    StopSnap();
}

Routine NavigableListView::SnapToItem() {
    while (std::abs(Velocity()) >= kSnapSpeed)
        co_await NextFrame();
    if (Count() == 0)
        co_return;
    const EasedScroll scroll{Offset(), SnapTarget(), Now()};
    while (Advance(scroll))
        co_await NextFrame();
}

qreal NavigableListView::SnapTarget() const {
    const int in_view = static_cast<int>(std::ranges::count_if(pool_->Cells(), &Node::IsActive));
    const int middle = std::min(layout_.FirstEndingAfter(Offset()) + in_view / 2, Count() - 1);
    // The ends are resting places too, or the first and the last row could not be dragged into full view.
    return std::ranges::min({OffsetOf(std::max(middle - 1, 0)), OffsetOf(middle), 0.0, MaxOffset()}, {},
                            [this](qreal offset) { return std::abs(offset - Offset()); });
}

}  // namespace keyfold
