#pragma once

#include <map>

#include "scene/component.h"
#include "scene/device_state.h"
#include "scene/gamepad.h"

namespace keyfold {

/// Follows the keyboard, the mouse (or a finger) and a gamepad for one stage. It only listens: every event
/// still reaches the scene. All is released when the window loses the focus.
class InputDevices final : public keyfold::View {
    Q_OBJECT

public:
    explicit InputDevices(Stage& stage);

    /// Starts looking for gamepads after the next frame. Until this is called there is none.
    void WatchGamepads(Gamepad::Kind kind = Gamepad::Kind::Physical);

    /// The state for a new frame. A button that went down and up since the last one is down in this frame,
    /// and a further frame is asked for.
    [[nodiscard]] DeviceState Sample();

    /// When any key, button, wheel, finger or input method was last used, on the scheduler's clock. A pointer
    /// that merely passes over the window does not count.
    [[nodiscard]] Duration LastActivity() const { return last_activity_; }

Q_SIGNALS:
    /// Raised for each such use before the scene hears of it, with the time that had passed without any.
    void activity(keyfold::Duration idle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Buttons whose every change lasts for at least a frame.
    template <class Button>
    struct Latch {
        void Set(Button button, bool down);
        void ReleaseAll() { now = {}; }
        ButtonSet<Button> Sample();

        ButtonSet<Button> now;
        ButtonSet<Button> changed;
        ButtonSet<Button> sampled;
    };

    Routine PollGamepads(Gamepad::Kind kind);
    Routine AwaitNextSearch();
    void FollowFocus(QObject* focus);
    void NoteActivity();
    void OnKey(const QKeyEvent& event);
    void OnPointer(QPointF in_window, Qt::MouseButtons buttons);
    void ReleaseAll();

    Latch<Key> keys_;
    /// By scan code, because a modifier may give a key another name before it comes up again.
    std::map<quint32, Key> keys_down_;
    Latch<MouseButton> buttons_;
    std::optional<QPointF> position_;
    QPointF press_position_;
    qreal scroll_ = 0;
    std::optional<GamepadState> gamepad_;
    RoutineHandle polling_;
    QPointer<QObject> focus_;
    Duration last_activity_;
};

}  // namespace keyfold
