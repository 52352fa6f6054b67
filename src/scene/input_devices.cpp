/*
 * Gathers what the window's events and a polled gamepad report between frames, and hands it out as
 * one DeviceState for each call of Sample. eventFilter sorts the events: OnKey and OnPointer
 * record keys, buttons and position, in latches that keep a tap shorter than a frame. PollGamepads
 * runs beside it as a coroutine and stores the pad's latest state. Events that count as use of the
 * program also emit activity. The filter returns false throughout, so it keeps no event from its
 * receiver.
 */
#include "scene/input_devices.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <QQuickWindow>

#include "platform/worker.h"
#include "scene/stage.h"

namespace keyfold {
namespace {

constexpr Duration kGamepadPollPeriod = Duration(1s) / 60;
constexpr Duration kGamepadSearchPeriod = 2s;
constexpr QPointF kOutside(-1, -1);

// Qt has one name for both keys of a pair; the X and Wayland key symbols tell them apart.
constexpr quint32 kRightShiftSymbol = 0xFFE2;
constexpr quint32 kRightControlSymbol = 0xFFE4;

// The rows of letters and digits by their evdev key codes, which X11 and Wayland both report as scan codes.
constexpr std::array<std::pair<quint32, std::string_view>, 4> kKeyRows = {{
    {10, "1234567890"},
    {24, "QWERTYUIOP"},
    {38, "ASDFGHJKL"},
    {52, "ZXCVBNM"},
}};

/// The letter or digit key at that place of the keyboard, whatever the layout writes there.
std::optional<Key> KeyAt(quint32 scan_code) {
    for (const auto& [first, row] : kKeyRows) {
        if (scan_code < first || scan_code >= first + row.size())
            continue;
        // Code 26 is the third key of the row that starts at 24, so it gives Key::E whatever the
        // layout writes. Letters come after digits in ASCII, and Key lists both without gaps, so
        // an offset is enough.
        const char name = row[scan_code - first];
        return name >= 'A' ? static_cast<Key>(static_cast<int>(Key::A) + name - 'A')
                           : static_cast<Key>(static_cast<int>(Key::Digit0) + name - '0');
    }
    return std::nullopt;
}

Key ToKey(const QKeyEvent& event) {
    // The actions keep their places on every layout; an event without a scan code goes by what it writes.
    if (const std::optional<Key> placed = KeyAt(event.nativeScanCode()))
        return *placed;
    const int key = event.key();
    // Each range must run in the same order in Qt as in Key; the arrows go left, up, right, down
    // in both. Keypad digits, whose scan codes are in no row, are matched here too.
    for (const auto& [first, last, our_first] :
         {std::tuple(Qt::Key_A, Qt::Key_Z, Key::A), std::tuple(Qt::Key_0, Qt::Key_9, Key::Digit0),
          std::tuple(Qt::Key_Left, Qt::Key_Down, Key::LeftArrow)}) {
        if (key >= first && key <= last)
            return static_cast<Key>(static_cast<int>(our_first) + key - first);
    }
    switch (key) {
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Shift:
        return event.nativeVirtualKey() == kRightShiftSymbol ? Key::RightShift : Key::LeftShift;
    case Qt::Key_Control:
        return event.nativeVirtualKey() == kRightControlSymbol ? Key::RightCtrl : Key::LeftCtrl;
    default:
        return Key::None;
    }
}

}  // namespace

template <class Button>
void InputDevices::Latch<Button>::Set(Button button, bool down) {
    if (now.Has(button) != down)
        changed.Set(button);
    now.Set(button, down);
}

template <class Button>
ButtonSet<Button> InputDevices::Latch<Button>::Sample() {
    // A changed button shows the opposite of what the last frame saw, an unchanged one its present
    // state. A tap between two frames has sampled 0, changed 1 and now 0: this frame gets 1, and
    // the next, with nothing changed, gets 0.
    sampled.bits = (changed.bits & ~sampled.bits) | (~changed.bits & now.bits);
    changed = {};
    return sampled;
}

InputDevices::InputDevices(Stage& stage) : last_activity_(stage.GetScheduler().Now()) {
    stage.Adopt(*this);
    stage.Window().installEventFilter(this);
    connect(&stage.Window(), &QWindow::focusObjectChanged, this, &InputDevices::FollowFocus);
    FollowFocus(stage.Window().focusObject());
}

void InputDevices::WatchGamepads(Gamepad::Kind kind) {
    RestartRoutine(polling_, PollGamepads(kind));
}

DeviceState InputDevices::Sample() {
    DeviceState state{GetStage().Canvas().size(), keys_.Sample(), std::nullopt, gamepad_};
    if (position_) {
        // Read before buttons_.Sample() replaces it. The frame that first sees a press gets the
        // place where it happened, though the pointer may have moved on since.
        const bool was_down = buttons_.sampled.Has(MouseButton::Left);
        state.mouse = {*position_, buttons_.Sample(), std::exchange(scroll_, 0)};
        if (!was_down && state.mouse->buttons.Has(MouseButton::Left))
            state.mouse->position = press_position_;
    }
    // The end of a short tap is still to be shown, and no further event may come to cause a frame
    // for it.
    if (keys_.sampled != keys_.now || buttons_.sampled != buttons_.now)
        GetStage().RequestFrame();
    return state;
}

bool InputDevices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod)
        NoteActivity();
    // The focused item is watched for its input method alone; the keys it gets have already passed
    // through the window.
    if (watched != &GetStage().Window())
        return false;

    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        OnKey(static_cast<QKeyEvent&>(*event));
        break;
    case QEvent::Wheel:
        scroll_ += static_cast<QWheelEvent&>(*event).angleDelta().y();
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QSinglePointEvent&>(*event);
        OnPointer(mouse.position(), mouse.buttons());
        // A move without a button held updates the position but is no activity.
        if (event->type() == QEvent::MouseMove && mouse.buttons() == Qt::NoButton)
            return false;
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        OnPointer(static_cast<QTouchEvent&>(*event).points().first().position(),
                  event->type() == QEvent::TouchEnd ? Qt::NoButton : Qt::LeftButton);
        break;
    case QEvent::Leave:
        // Off the canvas rather than unset, so that the buttons are still reported.
        if (position_)
            position_ = kOutside;
        return false;
    case QEvent::FocusOut:
    case QEvent::TouchCancel:
        // After a loss of focus the releases go elsewhere, and the keys would seem held for ever.
        ReleaseAll();
        return false;
    default:
        return false;
    }
    NoteActivity();
    return false;
}

// A physical pad is first looked for in the kernel's list, so SDL is not loaded until there is
// one. The loop then polls 60 times a second while it gets a state and about every two seconds
// otherwise, so a pad may take that long to answer after the window becomes active again.
Routine InputDevices::PollGamepads(Gamepad::Kind kind) {
    co_await NextFrame();
    while (kind == Gamepad::Kind::Physical && !Gamepad::IsAnyPluggedIn())
        co_await AwaitNextSearch();
    // Opening the machine's devices can take longer than many frames.
    const auto open = [kind] { return std::make_shared<Gamepad>(kind); };
    const std::shared_ptr<Gamepad> gamepad = co_await RunOnWorker(GetStage().GetScheduler(), open);
    for (;;) {
        // A game played in another window must neither steer this one nor keep it from locking.
        const auto state = GetStage().Window().isActive() ? gamepad->Poll() : std::nullopt;
        if (std::exchange(gamepad_, state) != state)
            GetStage().RequestFrame();
        if (state)
            co_await Wait(kGamepadPollPeriod);
        else
            co_await AwaitNextSearch();
    }
}

Routine InputDevices::AwaitNextSearch() {
    // The idle frames wake the process anyway.
    for (const Duration due = Now() + kGamepadSearchPeriod; Now() < due;)
        co_await GetStage().NextFrameWithoutHurry();
}

void InputDevices::FollowFocus(QObject* focus) {
    // An input method talks to the focused item directly, and the window never sees it.
    if (focus_ != nullptr)
        focus_->removeEventFilter(this);
    // The window has its filter from the constructor. Were it stored here, the next change of
    // focus would remove that filter and end the window's input.
    focus_ = focus != &GetStage().Window() ? focus : nullptr;
    if (focus_ != nullptr)
        focus_->installEventFilter(this);
}

void InputDevices::NoteActivity() {
    const Duration now = Now();
    // Activity at 10 s and then at 25 s reports 15 s.
    Q_EMIT activity(now - std::exchange(last_activity_, now));
}

void InputDevices::OnKey(const QKeyEvent& event) {
    const Key key = ToKey(event);
    // A release is matched to its press by the physical key, since the meaning of the key may have
    // changed in between.
    const quint32 code = event.nativeScanCode() != 0 ? event.nativeScanCode() : static_cast<quint32>(key);
    if (event.isAutoRepeat())
        return;
    if (const auto held = keys_down_.extract(code)) {
        // Return and keypad Enter are one key to the actions, which is up only once both are.
        const bool still_down =
            std::ranges::any_of(keys_down_, [&](const auto& down) { return down.second == held.mapped(); });
        keys_.Set(held.mapped(), still_down);
    }
    if (event.type() == QEvent::KeyPress && key != Key::None) {
        keys_down_[code] = key;
        keys_.Set(key, true);
    }
}

void InputDevices::OnPointer(QPointF in_window, Qt::MouseButtons buttons) {
    const Node& canvas = GetStage().Canvas();
    const QPointF on_canvas = canvas.mapFromScene(in_window);
    // The window's y runs down and the canvas's up: on a canvas 1080 high, 80 from the top becomes
    // 1000.
    position_ = QPointF(on_canvas.x(), canvas.height() - on_canvas.y());
    // This has to come before the Set below, after which the button already counts as down.
    if (buttons.testFlag(Qt::LeftButton) && !buttons_.now.Has(MouseButton::Left))
        press_position_ = *position_;
    buttons_.Set(MouseButton::Left, buttons.testFlag(Qt::LeftButton));
    buttons_.Set(MouseButton::Middle, buttons.testFlag(Qt::MiddleButton));
    buttons_.Set(MouseButton::Right, buttons.testFlag(Qt::RightButton));
}

void InputDevices::ReleaseAll() {
    // A release that still arrives for one of these keys then finds no entry and changes nothing.
    keys_down_.clear();
    keys_.ReleaseAll();
    buttons_.ReleaseAll();
    GetStage().RequestFrame();
}

}  // namespace keyfold
