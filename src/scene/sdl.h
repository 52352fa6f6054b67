#pragma once

#include <stdexcept>

#include <QLibrary>
#include <SDL.h>

namespace keyfold {

/// SDL's functions. The library is loaded only when they are needed, because it brings some forty others
/// with it. It then stays loaded. The constructor throws when it cannot be loaded.
class Sdl {
    QLibrary library_{"SDL2-2.0", 0};

    template <class Function>
    Function* Find(const char* name) {
        const QFunctionPointer function = library_.resolve(name);
        if (function == nullptr)
            throw std::runtime_error(library_.errorString().toStdString());
        return reinterpret_cast<Function*>(function);
    }

public:
#define KEYFOLD_SDL_FUNCTION(name) decltype(SDL_##name)* const name = Find<decltype(SDL_##name)>("SDL_" #name)
    KEYFOLD_SDL_FUNCTION(SetHint);
    KEYFOLD_SDL_FUNCTION(InitSubSystem);
    KEYFOLD_SDL_FUNCTION(QuitSubSystem);
    KEYFOLD_SDL_FUNCTION(TLSCleanup);
    KEYFOLD_SDL_FUNCTION(NumJoysticks);
    KEYFOLD_SDL_FUNCTION(JoystickEventState);
    KEYFOLD_SDL_FUNCTION(JoystickIsVirtual);
    KEYFOLD_SDL_FUNCTION(JoystickGetDeviceInstanceID);
    KEYFOLD_SDL_FUNCTION(GameControllerEventState);
    KEYFOLD_SDL_FUNCTION(GameControllerOpen);
    KEYFOLD_SDL_FUNCTION(GameControllerClose);
    KEYFOLD_SDL_FUNCTION(GameControllerUpdate);
    KEYFOLD_SDL_FUNCTION(GameControllerFromInstanceID);
    KEYFOLD_SDL_FUNCTION(GameControllerGetAttached);
    KEYFOLD_SDL_FUNCTION(GameControllerGetAxis);
    KEYFOLD_SDL_FUNCTION(GameControllerGetButton);
#undef KEYFOLD_SDL_FUNCTION
};

}  // namespace keyfold
