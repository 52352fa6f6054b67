#include "platform/clock.h"

#include <ctime>

namespace keyfold {

Duration SystemClock::Monotonic() const {
    // std::chrono::steady_clock stands still while the machine sleeps.
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + Duration(now.tv_nsec);
}

WallTime SystemClock::Wall() const {
    return std::chrono::system_clock::now();
}

}  // namespace keyfold
