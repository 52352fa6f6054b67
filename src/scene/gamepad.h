#pragma once

#include <filesystem>
#include <memory>

#include "scene/device_state.h"

namespace keyfold {

class Sdl;

/// The first connected gamepad, read through SDL. Pads may come and go. It may be made on any thread.
class Gamepad {
public:
    /// A virtual pad is one that this process has made up.
    enum class Kind { Physical, Virtual };

    /// Whether the kernel lists a device with the buttons of a pad; true also when its list cannot be read.
    /// Unlike the constructor, this does not load SDL.
    [[nodiscard]] static bool IsAnyPluggedIn(
        const std::filesystem::path& device_list = "/proc/bus/input/devices");

    /// When SDL cannot start, there is never a pad.
    explicit Gamepad(Kind kind);
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    ~Gamepad();

    /// Nothing while no pad is connected.
    [[nodiscard]] std::optional<GamepadState> Poll();

private:
    void Open();
    void Close();

    static constexpr int kNoPad = -1;

    Kind kind_;
    /// Null when SDL has not started.
    std::unique_ptr<Sdl> sdl_;
    /// SDL's instance number of the open pad.
    int instance_ = kNoPad;
};

}  // namespace keyfold
