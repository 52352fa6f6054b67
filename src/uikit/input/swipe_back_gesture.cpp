/*
 * Runs a swipe as one coroutine in two stages. At first each frame adds the pointer's step to an
 * offset, which the node follows with a lag; a release that is refused sets the offset to 0, and
 * the same loop eases the node back. An accepted release ends that loop, and the node slides on by
 * itself to a full canvas width. `on_accepted` is called between the stages and `on_finished`
 * after the second.
 */
#include "uikit/input/swipe_back_gesture.h"

#include <cmath>

#include <QQuickWindow>

#include "scene/pressable.h"
#include "scene/stage.h"
#include "scene/text_field.h"
#include "uikit/input/input_actions.h"

namespace keyfold {
namespace {

constexpr Duration kFlickTime = 150ms;
// Shares of the screen's width.
constexpr qreal kFlickDistance = 0.15;
constexpr qreal kDragDistance = 0.3;
// Shares of the remaining distance, for each frame.
constexpr qreal kFollowRate = 0.35;
constexpr qreal kSlideOutRate = 0.2;

constexpr qreal kSnapDistance = 5;
constexpr qreal kClickTolerance = 20;
constexpr qreal kLargestVerticalStep = 20;
constexpr qreal kLeastFlatness = 10;

// A step of (12, 1) passes, while (10, 1) does not, as 10 is not more than 10 times 1. A step of
// (0, 0) fails too, so a resting pointer starts no drag.
bool IsHorizontal(QPointF step) {
    return std::abs(step.y()) < kLargestVerticalStep &&
           std::abs(step.x()) > kLeastFlatness * std::abs(step.y());
}

// A share of the remaining distance alone would creep on, and the slide-out ends only on exact
// equality, hence the snap. From 0 to 100 at a rate of 0.35 it goes to 35, then to 57.75.
qreal Approach(qreal from, qreal to, qreal rate) {
    return std::abs(to - from) < kSnapDistance ? to : from + (to - from) * rate;
}

/// Takes a copy, because the callback may replace itself.
template <class... Arguments>
void Call(std::function<void(Arguments...)> callback, Arguments... arguments) {
    if (callback)
        callback(arguments...);
}

}  // namespace

Routine SwipeBackGesture::Run() {
    qreal offset = 0;
    qreal shown = 0;
    Duration held{};
    bool was_dragging = false;
    for (;;) {
        // A release is judged in the first frame without `Tap`, by the offset and time gathered
        // before it. Both may be reset only after that.
        if (input_->IsHeld(InputAction::Tap)) {
            held += DeltaTime();
        } else if (IsAccepted(offset, held)) {
            break;
        } else {
            offset = 0;
            held = {};
        }
        const QPointF step = DragStep();
        // Only the start of a drag must be horizontal; once the offset has left 0, slanted steps
        // count too. Dragging back past the rest position stops at 0, and a new start is needed
        // from there.
        const bool dragging = offset != 0 || IsHorizontal(step);
        if (dragging)
            offset =
                direction == kRight ? std::max(offset + step.x(), 0.0) : std::min(offset + step.x(), 0.0);
        if (std::abs(offset) > kClickTolerance)
            CancelClick();
        if (std::exchange(was_dragging, dragging) != dragging)
            Call(on_drag_state_changed, dragging);
        shown = Approach(shown, offset, kFollowRate);
        MoveTo(shown);
        co_await (shown != offset ? NextFrame() : GetStage().NextFrameWithoutHurry());
    }

    Call(on_accepted);
    // The width takes the sign of the offset, so the node leaves on the side it was dragged to.
    const qreal target = std::copysign(GetStage().Canvas().width(), offset);
    for (;;) {
        offset = Approach(offset, target, kSlideOutRate);
        MoveTo(offset);
        if (offset == target)
            break;
        co_await NextFrame();
    }
    Call(on_finished);
}

// On a canvas 1000 wide, a hold of under 150 ms needs an offset of 150, and any longer one needs
// 300.
bool SwipeBackGesture::IsAccepted(qreal offset, Duration held) const {
    const qreal needed = (held < kFlickTime ? kFlickDistance : kDragDistance) * GetStage().Canvas().width();
    return std::abs(offset) >= needed && GetNode().TakesInput();
}

// The item that grabs the mouse for a text field is the field's child, hence the look at its
// parent. A zero step leaves the offset as it is.
QPointF SwipeBackGesture::DragStep() const {
    const QQuickItem* pressed = GetStage().Window().mouseGrabberItem();
    const bool selecting = pressed != nullptr && qobject_cast<TextField*>(pressed->parentItem()) != nullptr;
    return GetNode().TakesInput() && !selecting ? input_->GetPointer(0).drag_step : QPointF();
}

void SwipeBackGesture::CancelClick() const {
    // A button travels along under the pointer, and would take the end of the swipe for a click.
    if (auto* button = qobject_cast<Pressable*>(GetStage().Window().mouseGrabberItem()))
        button->ungrabMouse();
}

void SwipeBackGesture::MoveTo(qreal x) {
    const QVector3D position(x, 0, 0);
    if (GetNode().LocalPosition() != position)
        GetNode().SetLocalPosition(position);
}

}  // namespace keyfold
