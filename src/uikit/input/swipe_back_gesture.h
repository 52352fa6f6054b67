#pragma once

#include <functional>

#include "scene/component.h"

namespace keyfold {

class InputActions;

/// Lets the user drag its node sideways off the screen. Released too early, the node springs back. The node
/// rests at local position 0. A drag that selects text, or one made while the node takes no input, is not a
/// swipe.
class SwipeBackGesture : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int direction MEMBER direction)

public:
    static constexpr int kRight = 1;

    using Component::Component;

    /// Watches for a swipe until one has run to its end.
    void Begin() { RestartRoutine(drag_, Run()); }
    void Stop() { drag_.Stop(); }
    void ResetPosition() { MoveTo(0); }

    /// Any value but `kRight` means to the left.
    int direction = kRight;
    /// A drag was released far enough, or flicked.
    std::function<void()> on_accepted;
    /// The node has then left the screen.
    std::function<void()> on_finished;
    std::function<void(bool dragging)> on_drag_state_changed;

private:
    Routine Run();
    [[nodiscard]] bool IsAccepted(qreal offset, Duration held) const;
    /// The pointer's step in this frame, if it may move the node.
    [[nodiscard]] QPointF DragStep() const;
    void CancelClick() const;
    void MoveTo(qreal x);

    Service<InputActions> input_{this};
    RoutineHandle drag_;
};

}  // namespace keyfold
