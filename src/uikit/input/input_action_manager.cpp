#include "uikit/input/input_action_manager.h"

#include <algorithm>
#include <utility>

namespace keyfold {
namespace {

using enum InputAction;

constexpr qreal kNavigationThreshold = 0.6;

constexpr std::pair<MouseButton, InputAction> kMouseButtonActions[] = {
    {MouseButton::Left, PointerPrimary},
    {MouseButton::Middle, PointerTertiary},
    {MouseButton::Right, PointerSecondary},
};

/// The first of each pair raises the second.
constexpr std::pair<InputAction, InputAction> kComposites[] = {
    {PointerPrimary, Tap}, {Left, NavigateLeft}, {Right, NavigateRight}, {Down, NavigateDown},
    {Up, NavigateUp},      {Confirm, Submit},    {Cancel, Back},
};

bool IsInside(QPointF point, QSizeF size) {
    return point.x() >= 0 && point.x() <= size.width() && point.y() >= 0 && point.y() <= size.height();
}

}  // namespace

void InputActionManager::Update(const DeviceState& devices, Duration now) {
    keys_before_ = std::exchange(keys_, devices.keys);
    const ActionMask before = std::exchange(state_.held, 0);
    if (enabled_) {
        ReadKeyboard();
        // A pad that is unplugged with a stick tilted must not navigate for ever.
        ReadGamepad(devices.gamepad.value_or(GamepadState()));
        if (devices.mouse)
            ReadMouse(*devices.mouse, devices.canvas_size, (before & MaskOf(PointerPrimary)) != 0);
        state_.pointers.front().CopyFrom(state_.pointer);
        AddComposites();
    }
    state_.pressed = state_.held & ~before;
    state_.released = before & ~state_.held;
    state_.repeated = state_.pressed;
    AddRepeats(now);
}

void InputActionManager::SetBindings(DefaultKeyBindings bindings) {
    bindings_ = std::move(bindings);
    ApplyBindings(bindings_);
}

void InputActionManager::ApplyBindings(const DefaultKeyBindings& bindings) {
    int action = static_cast<int>(Up);
    for (const std::vector<Key>* keys :
         {&bindings.up, &bindings.right, &bindings.left, &bindings.down, &bindings.button_north,
          &bindings.cancel, &bindings.button_west, &bindings.confirm, &bindings.left_shoulder,
          &bindings.right_shoulder, &bindings.left_trigger, &bindings.right_trigger,
          &bindings.left_stick_press, &bindings.right_stick_press, &bindings.select, &bindings.start,
          &bindings.tap})
        action_keys_[action++] = {*keys};
}

void InputActionManager::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        state_.held = state_.pressed = state_.released = state_.repeated = 0;
}

const PointerState& InputActionManager::GetPointer(int index) const {
    return state_.pointers[std::clamp(index, 0, InputState::kPointerSlots - 1)];
}

void InputActionManager::Hold(InputAction action, bool condition) {
    if (condition)
        state_.held |= MaskOf(action);
}

void InputActionManager::ReadKeyboard() {
    for (int action = 0; action < kInputActionCount; ++action) {
        for (const Key key : action_keys_[action].keys)
            Hold(static_cast<InputAction>(action), key != Key::None && keys_.Has(key));
    }
}

void InputActionManager::ReadGamepad(const GamepadState& gamepad) {
    state_.left_stick.SetValue(raw_.left_stick = gamepad.left_stick);
    state_.right_stick.SetValue(raw_.right_stick = gamepad.right_stick);
    state_.triggers.SetValue(raw_.triggers = gamepad.triggers);
    for (std::size_t slot = 0; slot < gamepad.buttons.bits.size(); ++slot)
        Hold(settings_->gamepad_map[slot], gamepad.buttons.bits[slot]);
}

void InputActionManager::ReadMouse(const MouseState& mouse, QSizeF canvas, bool was_pressed) {
    PointerState& pointer = state_.pointer;
    pointer.position = raw_.pointer_position = mouse.position;
    if (!IsInside(mouse.position, canvas)) {
        pointer.Reset();
        return;
    }
    for (const auto& [button, action] : kMouseButtonActions)
        Hold(action, mouse.buttons.Has(button));
    if (mouse.buttons.Has(MouseButton::Left) && !was_pressed)
        pointer.SetPressPosition(mouse.position);
    Hold(AnyInput, std::exchange(pointer.scroll, mouse.scroll) != mouse.scroll);
    pointer.Update(mouse.position, IsHeld(PointerPrimary));
    Hold(Click, was_pressed && !IsHeld(PointerPrimary) && !pointer.HasMovedSincePress());
}

void InputActionManager::AddComposites() {
    if (settings_->swap_confirm_cancel && IsHeld(Confirm) != IsHeld(Cancel))
        state_.held ^= MaskOf(Confirm) | MaskOf(Cancel);
    for (const auto& [source, composite] : kComposites)
        Hold(composite, IsHeld(source));
    if (settings_->left_stick_navigates)
        NavigateBy(state_.left_stick);
    if (settings_->right_stick_navigates)
        NavigateBy(state_.right_stick);
    Hold(AnyInput, state_.held != 0);
}

void InputActionManager::NavigateBy(const StickState& stick) {
    Hold(NavigateLeft, stick.value.x() <= -kNavigationThreshold);
    Hold(NavigateRight, stick.value.x() >= kNavigationThreshold);
    Hold(NavigateDown, stick.value.y() <= -kNavigationThreshold);
    Hold(NavigateUp, stick.value.y() >= kNavigationThreshold);
}

void InputActionManager::AddRepeats(Duration now) {
    for (int index = 0; index < kInputActionCount; ++index) {
        const auto action = static_cast<InputAction>(index);
        ActionRepeatState& repeat = repeat_[index];
        const Duration due =
            repeat.time + (repeat.count == 1 ? settings_->repeat_delay : settings_->repeat_interval);
        if (WasPressed(action)) {
            repeat = {now, 1};
        } else if (IsHeld(action) && now > due) {
            repeat = {due, repeat.count + 1};
            state_.repeated |= MaskOf(action);
        }
    }
}

}  // namespace keyfold
