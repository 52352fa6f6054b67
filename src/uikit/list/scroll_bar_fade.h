#pragma once

#include "scene/routine.h"

namespace keyfold {

class ScrollView;

/// Keeps the bar of a scroll view transparent, except for a while after the content moves.
class ScrollBarFade {
public:
    explicit ScrollBarFade(ScrollView& view);

    /// A change hides the bar, or shows it for good.
    void SetAutoHide(bool on);
    /// Starts to show the bar if the content has moved and no fade is under way.
    void StartFade();
    /// Ends a fade, as if the content had not moved.
    void Reset();

private:
    Routine ShowWhileMoving();
    Routine FadeTo(double target);

    ScrollView& view_;
    bool auto_hide_ = false;
    double last_offset_;
    RoutineHandle fade_;
};

}  // namespace keyfold
