/*
 * Draws a handle over a scroll view and steers the view by it. The view holds the offset; the bar
 * keeps only the grip, the point at which the handle is held, and derives the handle's place from
 * the view's lengths. Positions along the track start after the inset.
 */
#include "scene/scroll_bar.h"

#include <algorithm>

#include "scene/box.h"
#include "scene/scroll_view.h"

namespace keyfold {
namespace {

constexpr qreal kBreadth = 20;
constexpr qreal kInset = 6;
constexpr qreal kHandleBreadth = kBreadth - 2 * kInset;
constexpr qreal kShortestHandle = 64;
/// A translucent grey suits light and dark backgrounds alike.
constexpr QColor kRestingColor(128, 132, 144, 130);
constexpr QColor kTouchedColor(128, 132, 144, 220);

}  // namespace

ScrollBar::ScrollBar(ScrollView& view) : Node(&view), view_(view), handle_(new Box(this)) {
    setZ(1);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    handle_->setProperty("radius", kHandleBreadth / 2);
    RefreshLook();
}

void ScrollBar::SetAlpha(qreal alpha) {
    alpha_ = alpha;
    RefreshLook();
}

void ScrollBar::Arrange() {
    // With nothing to scroll the bar is switched off, which also keeps `HandleStart` from dividing
    // by zero in the lines below.
    SetActive(view_.MaxOffset() > 0);
    if (!IsActive())
        return;
    const bool horizontal = view_.IsHorizontal();
    // The layout is written for a vertical bar; a horizontal one swaps x with y and width with
    // height.
    const auto place = [horizontal](QQuickItem& item, QPointF position, QSizeF size) {
        item.setPosition(horizontal ? position.transposed() : position);
        item.setSize(horizontal ? size.transposed() : size);
    };
    const qreal edge = horizontal ? view_.height() : view_.width();
    place(*this, {edge - kBreadth, 0}, {kBreadth, view_.ViewportLength()});
    place(*handle_, {kInset, kInset + HandleStart()}, {kHandleBreadth, HandleLength()});
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    const qreal on_handle = OnTrack(*event) - HandleStart();
    // A press on the handle holds it at that point. One beside it takes it by the middle, so the
    // move below brings the handle under the pointer at once.
    grip_ = on_handle >= 0 && on_handle <= HandleLength() ? on_handle : HandleLength() / 2;
    RefreshLook();
    mouseMoveEvent(event);
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    // With a travel of 136 and a `MaxOffset` of 636, a press at 100 with a grip of 32 steers to 68
    // / 136 * 636 = 318, half way.
    if (grip_ && Travel() > 0)
        view_.SteerTo((OnTrack(*event) - *grip_) / Travel() * view_.MaxOffset());
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* /*event*/) {
    mouseUngrabEvent();
}

void ScrollBar::mouseUngrabEvent() {
    grip_.reset();
    RefreshLook();
}

void ScrollBar::hoverEnterEvent(QHoverEvent* /*event*/) {
    hovered_ = TakesInput();
    RefreshLook();
}

void ScrollBar::hoverLeaveEvent(QHoverEvent* /*event*/) {
    hovered_ = false;
    RefreshLook();
}

qreal ScrollBar::HandleLength() const {
    const qreal track = view_.ViewportLength() - 2 * kInset;
    // For a viewport of 212 and a content of 848 the track is 200 and the share 50, which is
    // raised to 64. A track shorter than that limits the handle to its own length.
    return std::min(track, std::max(kShortestHandle, track * view_.ViewportLength() / view_.ContentLength()));
}

qreal ScrollBar::Travel() const {
    return view_.ViewportLength() - 2 * kInset - HandleLength();
}

qreal ScrollBar::HandleStart() const {
    return Travel() * view_.Offset() / view_.MaxOffset();
}

qreal ScrollBar::OnTrack(const QMouseEvent& event) const {
    return (view_.IsHorizontal() ? event.position().x() : event.position().y()) - kInset;
}

void ScrollBar::RefreshLook() {
    // The grip counts too, so the bar stays highlighted when a drag leaves it. `alpha_` matters
    // only at rest.
    const bool touched = hovered_ || grip_;
    setOpacity(touched ? 1 : alpha_);
    handle_->SetColor(touched ? kTouchedColor : kRestingColor);
}

}  // namespace keyfold
