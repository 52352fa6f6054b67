/*
 * Turns mouse and wheel input into changes of the offset. Events meant for a Pressable child pass
 * through the filter first and take the same Press and Move as those the view gets itself. A press
 * records the pointer, a move along the axis beyond the threshold grabs the mouse and begins a
 * drag, and further moves shift the content and add samples. The release derives a velocity from
 * those samples for Glide, which advances once a frame.
 */
#include <cmath>

#include <QGuiApplication>
#include <QStyleHints>

#include "scene/pressable.h"
#include "scene/scroll_view.h"

namespace keyfold {
namespace {

constexpr qreal kUnitsPerNotch = 150;
/// The end of a drag from which the glide takes its velocity.
constexpr Duration kVelocityWindow = 100ms;
/// In units a second: below the first a glide ends, and above the second a press only catches the content.
constexpr qreal kRestingSpeed = 30;
constexpr qreal kCatchingSpeed = 150;

}  // namespace

bool ScrollView::childMouseEventFilter(QQuickItem* child, QEvent* event) {
    // Text inputs and the scroll bar have their own use for a drag.
    if (qobject_cast<Pressable*>(child) == nullptr)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        Press(*static_cast<QMouseEvent*>(event));
    else if (event->type() == QEvent::MouseMove)
        Move(*static_cast<QMouseEvent*>(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        pointer_.reset();
    // False until a drag begins, so a Pressable keeps its ordinary presses; from then on the child
    // no longer gets the event.
    return dragging_;
}

void ScrollView::mousePressEvent(QMouseEvent* event) {
    Press(*event);
}

void ScrollView::mouseMoveEvent(QMouseEvent* event) {
    Move(*event);
}

void ScrollView::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (dragging_) {
        // A last sample at the release drops stale ones: after a move at 0 ms and a release at 300
        // ms only the new one is left, so the velocity is 0.
        TakeSample();
        const double seconds = ToSeconds(Now() - samples_.front().time);
        velocity_ = seconds > 0 ? (offset_ - samples_.front().offset) / seconds : 0;
        RestartRoutine(glide_, Glide());
    }
    EndDrag();
}

void ScrollView::mouseUngrabEvent() {
    EndDrag();
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    const QPointF distance = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) * kUnitsPerNotch /
                                                                QWheelEvent::DefaultDeltasPerStep
                                                          : QPointF(event->pixelDelta()) / Magnification();
    // Most wheels turn one way only, and that way serves a horizontal view too.
    const qreal along = Along(distance) != 0 ? Along(distance) : distance.y();
    event->setAccepted(MaxOffset() > 0);
    if (along != 0)
        SteerTo(offset_ - along);
}

void ScrollView::Press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    pointer_ = event.scenePosition();
    // Read before the glide stops, because Velocity is 0 without a running glide.
    if (std::abs(Velocity()) > kCatchingSpeed)
        BeginDrag();
    glide_.Stop();
}

void ScrollView::Move(const QMouseEvent& event) {
    if (!pointer_)
        return;
    const QPointF step = event.scenePosition() - *pointer_;
    if (dragging_) {
        MoveTo(offset_ - Along(step) / Magnification());
        TakeSample();
    } else {
        const qreal across = std::abs(Along(step.transposed()));
        const qreal threshold = QGuiApplication::styleHints()->startDragDistance();
        // The press point is kept on return, so small steps add up. In a vertical view, 12 across
        // and 8 along begins nothing.
        if (MaxOffset() == 0 || std::abs(Along(step)) < std::max(across, threshold))
            return;
        BeginDrag();
    }
    pointer_ = event.scenePosition();
}

void ScrollView::BeginDrag() {
    grabMouse();
    dragging_ = true;
    samples_ = {{Now(), offset_}};
    Q_EMIT steered();
    Q_EMIT dragBegan();
}

void ScrollView::EndDrag() {
    pointer_.reset();
    if (std::exchange(dragging_, false))
        Q_EMIT dragEnded();
}

void ScrollView::TakeSample() {
    samples_.push_back({Now(), offset_});
    while (samples_.back().time - samples_.front().time > kVelocityWindow)
        samples_.pop_front();
}

Routine ScrollView::Glide() {
    while (std::abs(velocity_) >= kRestingSpeed && (velocity_ < 0 ? offset_ > 0 : offset_ < MaxOffset())) {
        co_await NextFrame();
        const double seconds = ToSeconds(DeltaTime());
        // The power makes the decay independent of the frame rate: two frames of 0.5 s slow the
        // glide as much as one of 1 s.
        velocity_ *= std::pow(deceleration_rate_, seconds);
        MoveTo(offset_ + velocity_ * seconds);
    }
}

}  // namespace keyfold
