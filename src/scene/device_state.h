#pragma once

#include <bitset>
#include <optional>

#include <QPointF>
#include <QSizeF>

namespace keyfold {

// clang-format off
/// The keys that can be bound to an action.
enum class Key {
    None, Space, Enter, Tab, Escape,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    LeftArrow, UpArrow, RightArrow, DownArrow,
    Count
};

enum class GamepadButton {
    None, Up, Right, Left, Down, North, East, West, South,
    LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, LeftStick, RightStick, Select, Start,
    Count
};
// clang-format on

enum class MouseButton { Left, Middle, Right, Count };

/// Which of a device's buttons are down.
template <class Button>
struct ButtonSet {
    using Bits = std::bitset<static_cast<std::size_t>(Button::Count)>;

    [[nodiscard]] bool Has(Button button) const { return bits.test(static_cast<std::size_t>(button)); }
    void Set(Button button, bool down = true) { bits.set(static_cast<std::size_t>(button), down); }
    bool operator==(const ButtonSet&) const = default;

    Bits bits;
};

struct MouseState {
    /// In canvas units from the bottom left corner. It may lie outside the canvas.
    QPointF position;
    ButtonSet<MouseButton> buttons;
    /// The wheel's turn since the last frame, 120 to the notch; positive is away from the user.
    qreal scroll = 0;
};

struct GamepadState {
    bool operator==(const GamepadState&) const = default;

    /// From -1 to 1, with y pointing up.
    QPointF left_stick;
    QPointF right_stick;
    /// From 0 to 1: the left trigger as x, the right one as y.
    QPointF triggers;
    ButtonSet<GamepadButton> buttons;
};

/// All input devices as one frame sees them.
struct DeviceState {
    QSizeF canvas_size;
    ButtonSet<Key> keys;
    std::optional<MouseState> mouse;
    std::optional<GamepadState> gamepad;
};

}  // namespace keyfold
