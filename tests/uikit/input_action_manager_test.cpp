/*
 * `InputActionManager` is fed made-up device states and an advancing clock, and the tests check
 * which actions it reports as held, pressed, repeated or released. A test changes `devices_` and
 * calls `Frame`, which stands for one frame of 10 ms and returns the mask of held actions. What is
 * set in `devices_` stays set for later frames until the test changes it, so a key remains down by
 * itself. `Point` does the same for the mouse, which it replaces as a whole.
 */
#include "uikit/input/input_action_manager.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

using enum InputAction;

// `AnyInput` is always included, so `With()` stands for input that raises no other action, while a
// mask of 0 means no input at all.
template <class... Actions>
ActionMask With(Actions... actions) {
    return (MaskOf(AnyInput) | ... | MaskOf(actions));
}

class InputActionManagerTest : public testing::Test {
protected:
    /// What is held in a new frame.
    ActionMask Frame(Duration after = 10ms) {
        // `Update` takes the time since the start and not the time since the last frame, so `now_`
        // has to keep growing.
        input_.Update(devices_, now_ += after);
        return input_.State().held;
    }
    ActionMask Point(QPointF at, bool pressed, qreal scroll = 0) {
        devices_.mouse = {at, {}, scroll};
        devices_.mouse->buttons.Set(MouseButton::Left, pressed);
        return Frame();
    }

    InputActionManager input_;
    DeviceState devices_{{750, 1280}, {}, {}, {}};
    Duration now_{};
};

TEST_F(InputActionManagerTest, KeysRaiseTheirActionsAndComposites) {
    const std::pair<Key, ActionMask> cases[] = {
        {Key::W, With(Up, NavigateUp)},
        {Key::RightArrow, With(Right, NavigateRight)},
        {Key::A, With(Left, NavigateLeft)},
        {Key::DownArrow, With(Down, NavigateDown)},
        {Key::Escape, With(Cancel, Back)},
        {Key::Enter, With(Confirm, Submit)},
        {Key::RightCtrl, With(LeftShoulder)},
        {Key::LeftShift, With(RightTrigger)},
        {Key::Digit3, With(Tap)},
        {Key::Q, 0},
    };
    for (const auto& [key, held] : cases) {
        devices_.keys = {};
        devices_.keys.Set(key);
        EXPECT_EQ(Frame(), held) << static_cast<int>(key);
    }
    DefaultKeyBindings bindings = input_.GetBindings();
    // This changes a copy, so Q still does nothing until the bindings are handed back.
    bindings.start = {Key::Q};
    EXPECT_EQ(Frame(), 0);
    input_.SetBindings(bindings);
    EXPECT_EQ(Frame(), With(Start));
}

TEST_F(InputActionManagerTest, AHeldKeyRepeatsAndCatchesUpAfterAStall) {
    const auto repeats = [&](int frames) {
        std::vector<int> found;
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            if (input_.IsRepeated(Up))
                found.push_back(frame);
        }
        return found;
    };
    devices_.keys.Set(Key::W);
    // The numbers are frames of 10 ms: the press itself, a repeat after 260 ms, then one every 40
    // ms.
    EXPECT_EQ(repeats(35), (std::vector{0, 26, 30, 34}));
    // The repeats due at 380 and 420 ms fall into the stall. The next frames come at 450, 460 and
    // 470 ms and deliver one overdue repeat each, for 380, 420 and 460. The one due at 500 is on
    // time again, in frame 5.
    now_ += 100ms;
    EXPECT_EQ(repeats(6), (std::vector{0, 1, 2, 5}));

    devices_.keys = {};
    Frame();
    EXPECT_TRUE(input_.WasReleased(Up));
    // Releasing the key starts the long delay over.
    devices_.keys.Set(Key::W);
    EXPECT_EQ(repeats(27), (std::vector{0, 26}));
}

TEST_F(InputActionManagerTest, SharedSettingsSwapAndRemap) {
    const auto settings = std::make_shared<InputSettings>();
    input_.SetSettings(settings);
    // The manager shares the object, so changes made through `settings` count without another
    // `SetSettings`.
    settings->swap_confirm_cancel = true;
    EXPECT_TRUE(input_.GetSettings().swap_confirm_cancel);
    devices_.gamepad.emplace().buttons.Set(GamepadButton::South);
    EXPECT_EQ(Frame(), With(Cancel, Back));
    // A button that is remapped gives just its new action, and the swap does not apply to it.
    // Escape is still swapped and gives Confirm in place of Cancel.
    settings->gamepad_map[static_cast<int>(GamepadButton::South)] = Select;
    devices_.keys.Set(Key::Escape);
    EXPECT_EQ(Frame(), With(Select, Confirm, Submit));

    devices_ = {};
    devices_.gamepad.emplace().left_stick = {1, 0};
    devices_.gamepad->right_stick = {0, 1};
    settings->left_stick_navigates = false;
    EXPECT_EQ(Frame(), With(NavigateUp));
}

TEST_F(InputActionManagerTest, SticksHaveADeadZoneAndOnlyNavigate) {
    // The dead zone works on each axis by itself: 0.2 becomes 0 and -0.59 is kept. Keeping a value
    // is not enough to navigate, which takes 0.6 here.
    devices_.gamepad.emplace().left_stick = {0.2, -0.59};
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(input_.GetLeftStick().value, QPointF(0, -0.59));
    devices_.gamepad->left_stick = {0.6, -0.6};
    EXPECT_EQ(Frame(), With(NavigateRight, NavigateDown));
    // The change is measured between filtered values, from (0, -0.59) to (0.6, -0.6). The 0.2 that
    // was cut off does not count.
    EXPECT_EQ(input_.GetLeftStick().delta, QPointF(0.6, -0.01));
    Frame();
    EXPECT_FALSE(input_.GetLeftStick().changed);

    devices_.gamepad = GamepadState{};
    devices_.gamepad->right_stick = {0.1, 0.3};
    devices_.gamepad->triggers = {1, 0.2};
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(input_.GetRightStick().value, QPointF(0, 0.3));
    EXPECT_EQ(input_.Raw().right_stick, QPointF(0.1, 0.3));
    EXPECT_EQ(input_.GetTriggers().value, QPointF(1, 0));
}

TEST_F(InputActionManagerTest, OnlyAReleaseOnTheSpotIsAClick) {
    EXPECT_EQ(Point({10, 10}, false), 0);
    // The screen is 750 wide, and a press right at its edge still counts as inside.
    EXPECT_EQ(Point({750, 10}, true), With(PointerPrimary, Tap));
    EXPECT_EQ(Point({750, 10}, false), With(Click));
    Point({20, 20}, true);
    Point({25, 20}, true);
    Point({40, 18}, true);
    // The step is the move since the last frame, from (25, 20) to (40, 18), and the offset the
    // move since the press at (20, 20). The index -1 finds the same pointer as 0, and an unknown
    // index gives an empty state.
    EXPECT_EQ(input_.GetPointer(-1).drag_step, QPointF(15, -2));
    EXPECT_EQ(input_.GetPointer(0).drag_offset, QPointF(20, -2));
    EXPECT_EQ(input_.GetPointer(5).drag_offset, QPointF());
    EXPECT_EQ(Point({40, 18}, false), 0);

    Point({5, 5}, true);
    // Leaving the screen ends the press although the button is still down, and the pointer's state
    // is cleared.
    EXPECT_EQ(Point({-1, 5}, true), 0);
    EXPECT_TRUE(input_.WasReleased(Tap));
    EXPECT_EQ(input_.CurrentPointer().last_position, QPointF());
}

TEST(PointerState, ADragStartsOverWhenItsOriginIsReset) {
    PointerState pointer;
    pointer.Update({10, 10}, true);
    pointer.ResetDragOrigin();
    // The first update after the reset sets the new origin, so the jump from 10 to 30 is left out
    // and only the last 5 count.
    pointer.Update({30, 10}, true);
    pointer.Update({35, 10}, true);
    EXPECT_EQ(pointer.drag_offset, QPointF(5, 0));
}

TEST_F(InputActionManagerTest, TheWheelIsInputWhenItStartsAndStopsAndDragsOnce) {
    Point({10, 10}, false);
    Frame();
    EXPECT_EQ(Point({10, 10}, false, 120), With());
    // A scroll of 120 drags by half as much in the opposite direction.
    EXPECT_EQ(input_.CurrentPointer().drag_step, QPointF(0, -60));
    EXPECT_EQ(input_.GetScroll(), 120);
    // The mouse still reports 120 here. An unchanged value is no new input and does not drag
    // again; the return to 0 is input once more.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(input_.CurrentPointer().drag_step, QPointF());
    EXPECT_EQ(Point({10, 10}, false), With());
}

TEST_F(InputActionManagerTest, DisablingClearsAtOnceAndReportsNoRelease) {
    devices_.keys.Set(Key::W);
    Frame();
    EXPECT_TRUE(input_.WasKeyPressed(Key::W));
    input_.SetEnabled(false);
    // The state is gone as soon as the manager is disabled, without waiting for the next frame,
    // which then must not report a release. Only the direct query of the key still sees W down.
    EXPECT_FALSE(input_.IsHeld(Up) || input_.WasPressed(Up) || input_.IsRepeated(Up));
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(input_.WasReleased(Up) || input_.WasKeyPressed(Key::W));
    EXPECT_TRUE(input_.IsKeyHeld(Key::W));
    input_.SetEnabled(true);
    Frame();
    // W was down all the time, yet it counts as newly pressed once input is enabled again.
    EXPECT_TRUE(input_.WasPressed(Up));
}

}  // namespace
}  // namespace keyfold
