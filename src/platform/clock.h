#pragma once

#include <chrono>

namespace keyfold {

using namespace std::chrono_literals;

using Duration = std::chrono::nanoseconds;
using WallTime = std::chrono::sys_time<Duration>;

[[nodiscard]] constexpr double ToSeconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

[[nodiscard]] constexpr Duration FromSeconds(double seconds) {
    return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}

/// Where all time comes from. Safe to read on any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since an arbitrary start. It never jumps back, and it runs on while the machine sleeps.
    [[nodiscard]] virtual Duration Monotonic() const = 0;

    /// The device's date and time, which the user can change.
    [[nodiscard]] virtual WallTime Wall() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] Duration Monotonic() const override;
    [[nodiscard]] WallTime Wall() const override;
};

}  // namespace keyfold
