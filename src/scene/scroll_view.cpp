#include "scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QQuickWindow>

#include "scene/scroll_bar.h"
#include "scene/text_field.h"

namespace keyfold {
namespace {

/// The room that is kept around a focused item.
constexpr qreal kFocusMargin = 64;

}  // namespace

ScrollView::ScrollView(QQuickItem* parent)
    : View(parent), content_(new QQuickItem(this)), bar_(new ScrollBar(*this)) {
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

void ScrollView::SetContentLength(qreal length) {
    content_length_ = length;
    Arrange();
}

qreal ScrollView::MaxOffset() const {
    return std::max(content_length_ - ViewportLength(), 0.0);
}

void ScrollView::SetOffset(qreal offset) {
    glide_.Stop();
    MoveTo(offset);
}

qreal ScrollView::NormalizedPosition() const {
    if (MaxOffset() == 0)
        return 0;
    return horizontal_ ? offset_ / MaxOffset() : 1 - offset_ / MaxOffset();
}

void ScrollView::SetNormalizedPosition(qreal position) {
    SetOffset((horizontal_ ? position : 1 - position) * MaxOffset());
}

void ScrollView::SetDecelerationRate(qreal rate) {
    deceleration_rate_ = std::clamp(rate, 0.0, 1.0);
}

void ScrollView::SteerTo(qreal offset) {
    Q_EMIT steered();
    SetOffset(offset);
}

qreal ScrollView::ToViewport(qreal position) const {
    // Rounded one by one, so that all things move by the same whole number of pixels and none shimmers.
    const qreal pixels = Magnification() * (window() != nullptr ? window()->devicePixelRatio() : 1);
    return (std::round(position * pixels) - std::round(offset_ * pixels)) / pixels;
}

void ScrollView::OnEnable() {
    focus_ = nullptr;
    focus_watch_ =
        connect(window(), &QQuickWindow::activeFocusItemChanged, this, &ScrollView::OnFocusChanged);
}

void ScrollView::OnDisable() {
    disconnect(focus_watch_);
    disconnect(caret_watch_);
    EndDrag();
}

void ScrollView::componentComplete() {
    View::componentComplete();
    Arrange();
}

void ScrollView::geometryChange(const QRectF& now, const QRectF& before) {
    View::geometryChange(now, before);
    if (now.size() != before.size())
        Arrange();
}

QQmlListProperty<QObject> ScrollView::ContentList() {
    const auto append = [](QQmlListProperty<QObject>* list, QObject* object) {
        object->setParent(list->object);
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(static_cast<QQuickItem*>(list->data));
    };
    return {this, content_, append, nullptr, nullptr, nullptr};
}

qreal ScrollView::Magnification() const {
    qreal magnification = 1;
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem())
        magnification *= item->scale();
    return magnification;
}

void ScrollView::MoveTo(qreal offset) {
    const qreal before = std::exchange(offset_, std::clamp(offset, 0.0, MaxOffset()));
    content_->setPosition(horizontal_ ? QPointF(ToViewport(0), 0) : QPointF(0, ToViewport(0)));
    bar_->Arrange();
    if (offset_ != before)
        Q_EMIT valueChanged();
}

void ScrollView::Arrange() {
    if (!isComponentComplete())
        return;
    // The length is usually bound to something that depends on the breadth, so it is read afterwards.
    if (horizontal_) {
        content_->setHeight(height());
        content_->setWidth(content_length_);
    } else {
        content_->setWidth(width());
        content_->setHeight(content_length_);
    }
    MoveTo(offset_);
}

void ScrollView::OnFocusChanged() {
    // The focus also leaves and comes back with the window's activation, which is no reason to scroll.
    QQuickItem* focus = window()->activeFocusItem();
    if (focus == nullptr || focus == window()->contentItem() || std::exchange(focus_, focus) == focus)
        return;
    disconnect(caret_watch_);
    if (!isAncestorOf(focus))
        return;
    if (focus->metaObject()->indexOfSignal("cursorPositionChanged()") >= 0)
        caret_watch_ = connect(focus, SIGNAL(cursorPositionChanged()), SLOT(followFocus()));
    followFocus();
}

void ScrollView::followFocus() {
    if (!reveal_.IsRunning())
        reveal_ = StartRoutine(RevealFocus());
}

Routine ScrollView::RevealFocus() {
    // By the next frame the content has grown around a new line or a new field. What is being clicked must
    // not slip from under the pointer, so a field that a click has given the focus to comes into view after.
    do
        co_await NextFrame();
    while (QGuiApplication::mouseButtons() != Qt::NoButton);
    if (focus_ == nullptr || !isAncestorOf(focus_))
        co_return;
    // What floats over the end would hide the caret, and take the click meant for it.
    const qreal end_room = std::max(kFocusMargin, covered_end_);
    const QRectF caret = focus_->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    QRectF area = mapRectFromItem(focus_, caret.isValid() ? caret : focus_->boundingRect());
    // All of a text field that fits, so that none of it hides under what floats over the end.
    const QQuickItem* field = qobject_cast<const TextField*>(focus_->parentItem());
    if (field == nullptr)
        field = focus_;
    if (const QRectF whole = mapRectFromItem(field, field->boundingRect());
        Along(whole.bottomRight()) - Along(whole.topLeft()) <= ViewportLength() - kFocusMargin - end_room)
        area |= whole;
    const qreal to_start = Along(area.topLeft()) - kFocusMargin;
    const qreal to_end = Along(area.bottomRight()) + end_room - ViewportLength();
    if (const qreal distance = std::min(to_start, std::max(to_end, 0.0)); distance != 0)
        SteerTo(offset_ + distance);
}

}  // namespace keyfold
