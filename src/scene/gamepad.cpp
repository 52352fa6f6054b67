/*
 * Turns one pad of the wanted kind, read through SDL, into a GamepadState. SDL starts with the
 * object; each Poll then opens a pad if it holds none, refreshes SDL and reads the pad, or closes
 * it once it is gone, so that a later Poll searches again. The instance number links these steps,
 * and kNoPad means that nothing is open.
 */
#include "scene/gamepad.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include <linux/input-event-codes.h>

#include "scene/sdl.h"

namespace keyfold {
namespace {

constexpr qreal kTriggerPressPoint = 0.5;

// The triggers are missing here because SDL reports them as axes; Read derives their buttons from
// how far they are pulled.
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::Down},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
};

// A result that is not null means that the subsystem did start, which the destructor relies on
// when it quits it.
std::unique_ptr<Sdl> StartSdl() {
    std::unique_ptr<Sdl> sdl;
    try {
        sdl = std::make_unique<Sdl>();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    // SDL would otherwise take SIGINT and SIGTERM for itself.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool started = sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (started) {
        // Nobody reads SDL's event queue.
        sdl->GameControllerEventState(SDL_IGNORE);
        sdl->JoystickEventState(SDL_IGNORE);
    }
    // SDL keeps its last error for each thread, and does not notice the end of one that it did not start.
    sdl->TLSCleanup();
    return started ? std::move(sdl) : nullptr;
}

/// The kernel writes a device's keys as a bit set, in hexadecimal words, the highest first.
bool HasPadButton(const QByteArray& keys) {
    constexpr int kWordBits = std::numeric_limits<unsigned long>::digits;
    constexpr int kHexadecimal = 16;
    const QByteArrayList words = keys.split(' ');
    for (int key = BTN_JOYSTICK; key <= BTN_THUMBR; ++key) {
        // With 64-bit words, BTN_JOYSTICK, 288, is bit 32 of the fifth word from the end, as 288 /
        // 64 is 4 and 288 % 64 is 32. A shorter list makes the index negative; value() then gives
        // an empty array, which reads as 0.
        const unsigned long word =
            words.value(words.size() - 1 - key / kWordBits).toULong(nullptr, kHexadecimal);
        if ((word >> key % kWordBits & 1) != 0)
            return true;
    }
    return false;
}

GamepadState Read(const Sdl& sdl, SDL_GameController* pad) {
    const auto axis = [&](SDL_GameControllerAxis which) {
        // SDL's axes run from -32768 to 32767, so the lowest value would come out just below -1.
        return std::max(-1.0, sdl.GameControllerGetAxis(pad, which) / qreal{SDL_JOYSTICK_AXIS_MAX});
    };
    GamepadState state;
    // SDL's y axis points down, ours up.
    state.left_stick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    state.right_stick = {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)};
    state.triggers = {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};
    for (const auto& [control, button] : kButtons)
        state.buttons.Set(button, sdl.GameControllerGetButton(pad, control) != 0);
    state.buttons.Set(GamepadButton::LeftTrigger, state.triggers.x() >= kTriggerPressPoint);
    state.buttons.Set(GamepadButton::RightTrigger, state.triggers.y() >= kTriggerPressPoint);
    return state;
}

}  // namespace

bool Gamepad::IsAnyPluggedIn(const std::filesystem::path& device_list) {
    constexpr std::string_view kKeys = "B: KEY=";
    std::ifstream devices(device_list);
    for (std::string line; std::getline(devices, line);) {
        if (line.starts_with(kKeys) && HasPadButton(QByteArray::fromStdString(line.substr(kKeys.size()))))
            return true;
    }
    // A list that could not be opened counts as a yes, so that PollGamepads goes on to ask SDL
    // instead of waiting for ever.
    return !devices.is_open();
}

Gamepad::Gamepad(Kind kind) : kind_(kind), sdl_(StartSdl()) {}

Gamepad::~Gamepad() {
    // The pad has to be closed while the subsystem still runs. Without SDL no pad was opened, so
    // Close leaves the null pointer alone.
    Close();
    if (sdl_ != nullptr)
        sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamepadState> Gamepad::Poll() {
    if (sdl_ == nullptr)
        return std::nullopt;
    if (instance_ == kNoPad)
        Open();
    // Without this the pad would keep its old state, as nothing here pumps SDL's events.
    sdl_->GameControllerUpdate();
    SDL_GameController* pad = sdl_->GameControllerFromInstanceID(instance_);
    if (pad != nullptr && sdl_->GameControllerGetAttached(pad) == SDL_TRUE)
        return Read(*sdl_, pad);
    Close();
    return std::nullopt;
}

void Gamepad::Open() {
    sdl_->GameControllerUpdate();
    for (int index = 0; index < sdl_->NumJoysticks() && instance_ == kNoPad; ++index) {
        const Kind kind = sdl_->JoystickIsVirtual(index) == SDL_TRUE ? Kind::Virtual : Kind::Physical;
        // The index shifts as pads come and go, while the instance number stays with this
        // connection. A device that SDL cannot open as a pad is passed over.
        if (kind == kind_ && sdl_->GameControllerOpen(index) != nullptr)
            instance_ = sdl_->JoystickGetDeviceInstanceID(index);
    }
}

void Gamepad::Close() {
    if (instance_ != kNoPad)
        sdl_->GameControllerClose(sdl_->GameControllerFromInstanceID(std::exchange(instance_, kNoPad)));
}

}  // namespace keyfold
