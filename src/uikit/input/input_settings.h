/*
 * Holds the values that decide how devices become actions: the repeat timing, which sticks
 * navigate, and which buttons and keys raise what. A default-made `InputSettings` maps buttons one
 * to one onto actions, and a default-made `DefaultKeyBindings` gives each action from `Up` to
 * `Tap` at least one key.
 */
#pragma once

#include <array>
#include <vector>

#include "platform/clock.h"
#include "scene/device_state.h"
#include "uikit/input/input_action.h"

namespace keyfold {

struct InputSettings {
    /// The action that each `GamepadButton` raises, by the button's number.
    using GamepadMap = std::array<InputAction, kInputActionCount>;

    // Slot n holds the action whose value is n, so button 3 raises action 3. To remap a button,
    // start from this map and change its one entry.
    [[nodiscard]] static constexpr GamepadMap IdentityMap() {
        GamepadMap map{};
        for (int slot = 0; slot < kInputActionCount; ++slot)
            map[slot] = static_cast<InputAction>(slot);
        return map;
    }

    Duration repeat_delay = 250ms;
    Duration repeat_interval = 40ms;
    bool left_stick_navigates = true;
    bool right_stick_navigates = true;
    bool swap_confirm_cancel = false;
    GamepadMap gamepad_map = IdentityMap();
};

/// The keys that raise one action.
struct KeyBinding {
    std::vector<Key> keys;
};

/// The keys of the actions from `Up` to `Tap`.
struct DefaultKeyBindings {
    std::vector<Key> up{Key::UpArrow, Key::W};
    std::vector<Key> right{Key::RightArrow, Key::D};
    std::vector<Key> left{Key::LeftArrow, Key::A};
    std::vector<Key> down{Key::DownArrow, Key::S};
    std::vector<Key> button_north{Key::V};
    std::vector<Key> cancel{Key::X, Key::Escape};
    std::vector<Key> button_west{Key::C};
    std::vector<Key> confirm{Key::Z, Key::Space, Key::Enter};
    // The sides are crossed: the right Ctrl key raises the left shoulder and the left one the
    // right shoulder. The Shift keys do the same for the triggers.
    std::vector<Key> left_shoulder{Key::RightCtrl};
    std::vector<Key> right_shoulder{Key::LeftCtrl};
    std::vector<Key> left_trigger{Key::RightShift};
    std::vector<Key> right_trigger{Key::LeftShift};
    std::vector<Key> left_stick_press{Key::B};
    std::vector<Key> right_stick_press{Key::N};
    std::vector<Key> select{Key::Digit1};
    std::vector<Key> start{Key::Digit2};
    std::vector<Key> tap{Key::Digit3};
};

}  // namespace keyfold
