#pragma once

#include <cstdint>

namespace keyfold {

/// What the user asks for, whatever the device. Each value is the number of a bit in an `ActionMask`.
enum class InputAction {
    None,
    /// The digital directions: keys and the d-pad.
    Up,
    Right,
    Left,
    Down,
    ButtonNorth,
    Cancel,
    ButtonWest,
    Confirm,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    LeftStickPress,
    RightStickPress,
    Select,
    Start,
    /// The primary pointer button, or a key in its place.
    Tap,
    Reserved18,
    Reserved19,
    /// The digital directions and the sticks.
    NavigateUp,
    NavigateRight,
    NavigateLeft,
    NavigateDown,
    Submit,
    Back,
    PointerPrimary,
    PointerSecondary,
    PointerTertiary,
    /// For one frame, when the primary button comes up exactly where it went down.
    Click,
    /// Any other action, or a change in the wheel's speed.
    AnyInput,
};

constexpr int kInputActionCount = static_cast<int>(InputAction::AnyInput) + 1;

using ActionMask = std::uint64_t;

[[nodiscard]] constexpr ActionMask MaskOf(InputAction action) {
    return ActionMask{1} << static_cast<int>(action);
}

}  // namespace keyfold
