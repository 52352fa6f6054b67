/*
 * Feeds Qt key, mouse and touch events and the state of a virtual gamepad to the input actions,
 * then checks which actions are held, pressed or released. SendKey builds raw key events and runs
 * frames at once, so a check right after it sees the new state. ActivateAnotherWindow takes
 * activation away, which must let go of everything that was held. Several tests also ask IsAtRest
 * whether the frame loop slows down once no input is left.
 */
#include <QTest>

#include "scene/text_field.h"
#include "tests/scene/virtual_gamepad.h"
#include "tests/uikit/input_fixture.h"

namespace keyfold {
namespace {

using enum InputAction;

/// The key that a letter outside Latin-1 reports.
constexpr Qt::Key Written(char32_t letter) {
    // Qt reports such a letter by its Unicode code point, for which the enum has no named
    // constant.
    return static_cast<Qt::Key>(letter);
}

class InputActionsTest : public InputFixture {
protected:
    void SendKey(QEvent::Type type, Qt::Key key, quint32 scan_code, quint32 symbol = 0, bool repeat = false) {
        // The event is built by hand because the QTest key helpers take neither a scan code nor a
        // native symbol, and these tests depend on both.
        QKeyEvent event(type, key, {}, scan_code, symbol, 0, {}, repeat);
        QCoreApplication::sendEvent(&window_, &event);
        ui_.Frames();
    }
    void ActivateAnotherWindow() {
        other_.show();
        other_.requestActivate();
        // Activation is asynchronous, so the test must wait for it before it can expect the first
        // window to have lost its input.
        ASSERT_TRUE(scheduler_.WaitUntil([&] { return other_.isActive(); }));
    }

    QQuickWindow& window_ = stage_.Window();
    QWindow other_;
};

TEST_F(InputActionsTest, AClickBetweenTwoFramesIsSeenAndThenTheLoopRests) {
    ui_.Advance(5s);
    // Press and release of both the key and the button arrive before a frame runs. The press must
    // still be kept for one frame and the release told in a later one, or a quick click would be
    // lost.
    QTest::keyClick(&window_, Qt::Key_Up);
    QTest::mouseClick(&window_, Qt::LeftButton, {}, {48, window_.height() - 96});
    EXPECT_TRUE(
        scheduler_.AdvanceUntil([&] { return input_.WasPressed(Up) && input_.WasPressed(Tap); }, 20ms));
    // The pointer is given in canvas units counted from the bottom left. One pixel is 1.5625 units
    // here, so 48 becomes 75 and the 96 pixels above the lower edge become 150.
    EXPECT_EQ(input_.CurrentPointer().position, QPointF(75, 150));
    EXPECT_TRUE(
        scheduler_.AdvanceUntil([&] { return input_.WasReleased(Up) && input_.IsHeld(Click); }, 20ms));
    ui_.Advance(60ms);
    EXPECT_EQ(input_.State().held | input_.State().released, 0);
    EXPECT_TRUE(IsAtRest());
}

TEST_F(InputActionsTest, ADragBetweenTwoFramesIsNoClick) {
    QTest::mousePress(&window_, Qt::LeftButton, {}, {50, 50});
    QTest::mouseRelease(&window_, Qt::LeftButton, {}, {90, 50});
    // The condition is polled throughout the second, since a click is held only briefly and one
    // look at the end would miss it.
    EXPECT_FALSE(scheduler_.AdvanceUntil([&] { return input_.IsHeld(Click); }, 1s));
}

TEST_F(InputActionsTest, KeysAreToldApartAndNeverStick) {
    constexpr quint32 kRightShiftSymbol = 0xFFE2;
    SendKey(QEvent::KeyPress, Qt::Key_1, 10);
    // Auto-repeat sends releases while the key is still down, so this one must leave Select held.
    SendKey(QEvent::KeyRelease, Qt::Key_1, 10, 0, true);
    // Both Shift keys report Key_Shift; the native symbol is what tells right from left.
    SendKey(QEvent::KeyPress, Qt::Key_Shift, 62, kRightShiftSymbol);
    EXPECT_TRUE(input_.IsHeld(Select) && input_.IsKeyHeld(Key::RightShift));
    EXPECT_FALSE(IsAtRest());
    // With Shift down the same physical key now writes an exclamation mark. Its release has to be
    // matched by scan code 10, or Select would stay held for good.
    SendKey(QEvent::KeyRelease, Qt::Key_Exclam, 10);
    EXPECT_FALSE(input_.IsHeld(Select));

    ui_.Press({50, 50});
    // Right Shift and the pointer are still down here and their releases are not sent, so losing
    // activation itself has to clear them.
    ActivateAnotherWindow();
    ui_.Advance(100ms);
    EXPECT_FALSE(input_.IsHeld(AnyInput));
}

TEST_F(InputActionsTest, LetterActionsKeepTheirPlacesOnEveryLayout) {
    struct Case {
        Qt::Key written;
        quint32 scan_code;
        InputAction action;
    };
    // What French and Russian layouts write on the keys of W, A, Z, X, C, V, B, N and 1.
    for (const auto& [written, scan_code, action] : {
             Case{Qt::Key_Z, 25, Up},
             Case{Qt::Key_Q, 38, Left},
             Case{Qt::Key_W, 52, Confirm},
             Case{Written(U'Ч'), 53, Cancel},
             Case{Written(U'С'), 54, ButtonWest},
             Case{Written(U'М'), 55, ButtonNorth},
             Case{Written(U'И'), 56, LeftStickPress},
             Case{Written(U'Т'), 57, RightStickPress},
             Case{Qt::Key_Ampersand, 10, Select},
         }) {
        SCOPED_TRACE(scan_code);
        // The scan code decides the action: code 25 is Up although this layout writes Z there, and
        // code 52 is Confirm although it writes W.
        SendKey(QEvent::KeyPress, written, scan_code);
        EXPECT_TRUE(input_.IsHeld(action));
        SendKey(QEvent::KeyRelease, written, scan_code);
        EXPECT_FALSE(input_.IsHeld(action));
    }
    // A key that writes W elsewhere is no Up.
    SendKey(QEvent::KeyPress, Qt::Key_W, 52);
    EXPECT_FALSE(input_.IsHeld(Up));
    SendKey(QEvent::KeyRelease, Qt::Key_W, 52);
}

TEST_F(InputActionsTest, EitherEnterKeyHoldsConfirmUntilBothAreUp) {
    constexpr quint32 kReturn = 36;
    constexpr quint32 kKeypadEnter = 104;
    SendKey(QEvent::KeyPress, Qt::Key_Return, kReturn);
    SendKey(QEvent::KeyPress, Qt::Key_Enter, kKeypadEnter);
    SendKey(QEvent::KeyRelease, Qt::Key_Enter, kKeypadEnter);
    // Two keys share one action, so letting go of the first must neither end the hold nor report a
    // release.
    EXPECT_TRUE(input_.IsHeld(Confirm));
    EXPECT_FALSE(input_.WasReleased(Confirm));
    SendKey(QEvent::KeyRelease, Qt::Key_Return, kReturn);
    EXPECT_FALSE(input_.IsHeld(Confirm));
}

TEST_F(InputActionsTest, EveryDeliberateInputIsActivityAndTellsThePauseBeforeIt) {
    Node& form = ui_.Load("import Keyfold.Scene\nLineInput { width: 300; height: 80 }");
    // Focus is needed for the typed character below to reach the field.
    form.Get<TextField>()->Focus();
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    std::vector<Duration> pauses;
    QObject::connect(&input_.Devices(), &InputDevices::activity,
                     [&](Duration idle) { pauses.push_back(idle); });

    const std::function<void()> uses[] = {
        [&] { ui_.PressKey(Qt::Key_F7); },
        [&] { ui_.Type("鍵"); },
        [&] { ui_.Wheel(form, 1); },
        [&] { ui_.Click(form); },
        [&] {
            // The temporary touch sequence sends its event when it is destroyed at the end of the
            // statement.
            QTest::touchEvent(&window_, screen.get()).press(0, {9, 300});
        },
        [&] {
            // Lifts the finger put down by the entry before, so these two must stay in this order.
            QTest::touchEvent(&window_, screen.get()).release(0, {9, 300});
        },
    };
    for (const auto& use : uses) {
        pauses.clear();
        ui_.Advance(5s);
        use();
        ASSERT_FALSE(pauses.empty());
        // One use can report several activities. Only the first follows the five idle seconds,
        // hence front().
        EXPECT_GE(pauses.front(), 5s);
        EXPECT_LT(scheduler_.Now() - input_.Devices().LastActivity(), 100ms);
    }
    pauses.clear();
    // Moving the pointer without a button is not deliberate and must not count as activity.
    ui_.MoveTo({200, 200});
    EXPECT_TRUE(pauses.empty());
}

TEST_F(InputActionsTest, AGamepadComesAndGoes) {
    input_.Devices().WatchGamepads(Gamepad::Kind::Virtual);
    ui_.Advance(1s);
    // The pad is created after watching has begun, so it has to be noticed while the loop runs.
    std::optional<VirtualGamepad> pad(std::in_place);
    ui_.Advance(3100ms);
    EXPECT_TRUE(IsAtRest());

    pad->Set(SDL_CONTROLLER_BUTTON_A, true);
    // SDL's vertical axes grow downwards, so -1 is fully up.
    pad->Move(SDL_CONTROLLER_AXIS_LEFTY, -1);
    pad->Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    ui_.Advance(40ms);
    // The whole mask is compared, so an extra action fails too: button A alone gives both Confirm
    // and Submit.
    EXPECT_EQ(input_.State().held, MaskOf(Confirm) | MaskOf(Submit) | MaskOf(NavigateUp) |
                                       MaskOf(RightTrigger) | MaskOf(AnyInput));
    // Unplugs the pad with its button, stick and trigger still engaged; all of them must be let
    // go.
    pad.reset();
    ui_.Advance(40ms);
    EXPECT_FALSE(input_.IsHeld(AnyInput));
}

TEST_F(InputActionsTest, AGamepadCountsOnlyWhileTheWindowIsActive) {
    VirtualGamepad pad;
    // The button is down before the pad is watched, and still has to show up as held.
    pad.Set(SDL_CONTROLLER_BUTTON_START, true);
    input_.Devices().WatchGamepads(Gamepad::Kind::Virtual);
    ui_.Advance(100ms);
    EXPECT_TRUE(input_.IsHeld(Start));
    ActivateAnotherWindow();
    ui_.Advance(100ms);
    EXPECT_FALSE(input_.IsHeld(AnyInput));
}

}  // namespace
}  // namespace keyfold
