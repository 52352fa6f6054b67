#pragma once

#include <memory>

#include "uikit/input/input_settings.h"
#include "uikit/input/input_state.h"

namespace keyfold {

/// Turns the state of the devices into input actions, frame by frame, with a keyboard's auto-repeat.
class InputActionManager {
public:
    /// The last readings of the devices, before any dead zone.
    struct RawValues {
        QPointF left_stick;
        QPointF right_stick;
        QPointF triggers;
        QPointF pointer_position;
    };

    InputActionManager() { ApplyBindings(bindings_); }

    /// Begins a new frame. An absent device adds nothing.
    void Update(const DeviceState& devices, Duration now);

    /// The settings are shared: what the caller changes later takes effect.
    void SetSettings(std::shared_ptr<const InputSettings> settings) { settings_ = std::move(settings); }
    [[nodiscard]] InputSettings GetSettings() const { return *settings_; }
    void SetBindings(DefaultKeyBindings bindings);
    [[nodiscard]] DefaultKeyBindings GetBindings() const { return bindings_; }
    /// Puts these keys to use without storing them as the bindings.
    void ApplyBindings(const DefaultKeyBindings& bindings);

    /// Disabling clears every action at once, and reports no release.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsEnabled() const { return enabled_; }

    [[nodiscard]] bool IsHeld(InputAction action) const { return IsAnyHeld(MaskOf(action)); }
    [[nodiscard]] bool WasPressed(InputAction action) const { return WasAnyPressed(MaskOf(action)); }
    [[nodiscard]] bool WasReleased(InputAction action) const { return WasAnyReleased(MaskOf(action)); }
    [[nodiscard]] bool IsRepeated(InputAction action) const { return IsAnyRepeated(MaskOf(action)); }
    [[nodiscard]] bool IsAnyHeld(ActionMask mask) const { return (state_.held & mask) != 0; }
    [[nodiscard]] bool WasAnyPressed(ActionMask mask) const { return (state_.pressed & mask) != 0; }
    [[nodiscard]] bool WasAnyReleased(ActionMask mask) const { return (state_.released & mask) != 0; }
    [[nodiscard]] bool IsAnyRepeated(ActionMask mask) const { return (state_.repeated & mask) != 0; }

    /// The keys themselves, whether or not actions are enabled.
    [[nodiscard]] bool IsKeyHeld(Key key) const { return keys_.Has(key); }
    [[nodiscard]] bool WasKeyPressed(Key key) const { return keys_.Has(key) && !keys_before_.Has(key); }

    [[nodiscard]] const InputState& State() const { return state_; }
    [[nodiscard]] const RawValues& Raw() const { return raw_; }
    [[nodiscard]] const StickState& GetLeftStick() const { return state_.left_stick; }
    [[nodiscard]] const StickState& GetRightStick() const { return state_.right_stick; }
    [[nodiscard]] const StickState& GetTriggers() const { return state_.triggers; }
    [[nodiscard]] const PointerState& CurrentPointer() const { return state_.pointer; }
    /// The index is clamped to the slots that exist.
    [[nodiscard]] const PointerState& GetPointer(int index) const;
    [[nodiscard]] qreal GetScroll() const { return state_.pointer.scroll; }

private:
    struct ActionRepeatState {
        /// When the last repeat, or the press, was due.
        Duration time{};
        /// 1 until the first repeat.
        int count = 0;
    };

    void Hold(InputAction action, bool condition = true);
    void ReadKeyboard();
    void ReadGamepad(const GamepadState& gamepad);
    void ReadMouse(const MouseState& mouse, QSizeF canvas, bool was_pressed);
    void AddComposites();
    void NavigateBy(const StickState& stick);
    void AddRepeats(Duration now);

    InputState state_;
    RawValues raw_;
    ButtonSet<Key> keys_;
    ButtonSet<Key> keys_before_;
    std::shared_ptr<const InputSettings> settings_ = std::make_shared<InputSettings>();
    DefaultKeyBindings bindings_;
    std::array<KeyBinding, kInputActionCount> action_keys_;
    std::array<ActionRepeatState, kInputActionCount> repeat_;
    bool enabled_ = true;
};

}  // namespace keyfold
