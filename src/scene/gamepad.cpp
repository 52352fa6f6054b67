#include "scene/gamepad.h"

#include <algorithm>

#include <SDL.h>

namespace keyfold {
namespace {

constexpr qreal kTriggerPressPoint = 0.5;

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

bool StartSdl() {
    // SDL would otherwise take SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    // Nobody reads SDL's event queue.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    return true;
}

GamepadState Read(SDL_GameController* pad) {
    const auto axis = [pad](SDL_GameControllerAxis which) {
        return std::max(-1.0, SDL_GameControllerGetAxis(pad, which) / qreal{SDL_JOYSTICK_AXIS_MAX});
    };
    GamepadState state;
    state.left_stick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    state.right_stick = {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)};
    state.triggers = {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};
    for (const auto& [control, button] : kButtons)
        state.buttons.Set(button, SDL_GameControllerGetButton(pad, control) != 0);
    state.buttons.Set(GamepadButton::LeftTrigger, state.triggers.x() >= kTriggerPressPoint);
    state.buttons.Set(GamepadButton::RightTrigger, state.triggers.y() >= kTriggerPressPoint);
    return state;
}

}  // namespace

Gamepad::Gamepad(Kind kind) : kind_(kind), started_(StartSdl()) {
    // SDL keeps its last error for each thread, and does not notice the end of one that it did not start.
    SDL_TLSCleanup();
}

Gamepad::~Gamepad() {
    Close();
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamepadState> Gamepad::Poll() {
    if (!started_)
        return std::nullopt;
    if (instance_ == kNoPad)
        Open();
    SDL_GameControllerUpdate();
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance_);
    if (pad != nullptr && SDL_GameControllerGetAttached(pad) == SDL_TRUE)
        return Read(pad);
    Close();
    return std::nullopt;
}

void Gamepad::Open() {
    SDL_GameControllerUpdate();
    for (int index = 0; index < SDL_NumJoysticks() && instance_ == kNoPad; ++index) {
        const Kind kind = SDL_JoystickIsVirtual(index) == SDL_TRUE ? Kind::Virtual : Kind::Physical;
        if (kind == kind_ && SDL_GameControllerOpen(index) != nullptr)
            instance_ = SDL_JoystickGetDeviceInstanceID(index);
    }
}

void Gamepad::Close() {
    if (instance_ != kNoPad)
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(std::exchange(instance_, kNoPad)));
}

}  // namespace keyfold
