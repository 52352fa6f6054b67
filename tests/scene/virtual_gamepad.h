#pragma once

#include <SDL.h>

namespace keyfold {

/// A gamepad that only this process can see, plugged in for as long as the object lives.
class VirtualGamepad {
public:
    VirtualGamepad() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = SDL_JoystickOpen(index_);
        Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1);
        Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1);
    }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;
    ~VirtualGamepad() {
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    /// From -1 to 1. A stick's y points down; a trigger rests at -1.
    void Move(SDL_GameControllerAxis axis, double value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value * SDL_JOYSTICK_AXIS_MAX));
    }

private:
    int index_;
    SDL_Joystick* joystick_;
};

}  // namespace keyfold
