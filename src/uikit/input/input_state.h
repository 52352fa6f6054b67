#pragma once

#include <array>

#include <QPointF>

#include "uikit/input/input_action.h"

namespace keyfold {

/// A stick, or the two triggers as x and y.
struct StickState {
    /// Takes a new reading; each axis counts as 0 within the dead zone.
    void SetValue(QPointF raw);
    void Reset() { *this = {}; }

    QPointF value;
    /// The change in the last update.
    QPointF delta;
    bool changed = false;
};

/// A pointer, in canvas units with y pointing up.
struct PointerState {
    /// Follows a move and a drag. A turn of the wheel under a resting pointer acts once as a vertical drag.
    void Update(QPointF at, bool pressed);
    void CopyFrom(const PointerState& other) { *this = other; }
    void Reset() { *this = {}; }
    void SetPressPosition(QPointF at) { press_position = at; }
    [[nodiscard]] bool HasMovedSincePress() const { return last_position != press_position; }
    void ResetDragOrigin() { drag_origin = {}; }

    QPointF position;
    /// Where the primary button last went down.
    QPointF press_position;
    /// Where the last movement ended, and how far it went.
    QPointF last_position;
    QPointF delta;
    /// The change of `drag_offset` in the last update.
    QPointF drag_step;
    /// The distance from `drag_origin` while the primary button is held.
    QPointF drag_offset;
    qreal scroll = 0;
    bool moved = false;
    /// (0, 0) while there is no drag.
    QPointF drag_origin;
};

/// The input of one frame.
struct InputState {
    static constexpr int kPointerSlots = 3;

    ActionMask held = 0;
    ActionMask pressed = 0;
    ActionMask released = 0;
    /// Pressed in this frame, or held until a repeat fell due.
    ActionMask repeated = 0;
    StickState left_stick;
    StickState right_stick;
    StickState triggers;
    PointerState pointer;
    /// The first is a copy of `pointer`; the others stay at rest.
    std::array<PointerState, kPointerSlots> pointers;
};

}  // namespace keyfold
