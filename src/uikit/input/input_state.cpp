/*
 * Turns raw readings into a value and its change since the last update, for sticks and for the
 * pointer. Both compare with what they stored the time before, so each reading should be passed
 * once per frame.
 */
#include "uikit/input/input_state.h"

#include <cmath>

namespace keyfold {
namespace {

constexpr qreal kDeadZone = 0.2;
constexpr qreal kDragPerScroll = -0.5;

// The rest is not rescaled: 0.2 gives 0, but 0.21 stays 0.21.
qreal BeyondDeadZone(qreal axis) {
    return std::abs(axis) <= kDeadZone ? 0 : axis;
}

}  // namespace

void StickState::SetValue(QPointF raw) {
    const QPointF now(BeyondDeadZone(raw.x()), BeyondDeadZone(raw.y()));
    changed = now != value;
    delta = now - value;
    value = now;
}

void PointerState::Update(QPointF at, bool pressed) {
    if (pressed) {
        if (drag_origin.isNull())
            drag_origin = at;
        // The step needs the old offset, so it comes first. With the origin at 10, an old offset
        // of 3 and the pointer at 15, the step is 2 and the offset becomes 5.
        drag_step = at - drag_origin - drag_offset;
        drag_offset = at - drag_origin;
    } else {
        drag_origin = drag_step = drag_offset = {};
    }

    if (at != last_position || scroll == 0) {
        moved = at != last_position;
        delta = at - last_position;
        last_position = at;
    } else if (!moved) {
        moved = true;
        drag_step.ry() = drag_offset.ry() = kDragPerScroll * scroll;
    }
}

}  // namespace keyfold
