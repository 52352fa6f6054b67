#pragma once

#include <random>

#include "tests/app/device.h"
#include "tests/support/time_server.h"

namespace keyfold {

/// The clocks that a soak gives its devices, drawn anew between turns.
///
/// Each device names a time server of its own, which refuses unless the device's clock is one that a time
/// server puts back. The app takes the device's date when it starts, and the server's answer at each start
/// and each focus gain; between those, a new offset changes nothing.
class DrawnClock {
public:
    /// Makes the device ask `server`, which refuses until a draw says otherwise, and restarts it.
    DrawnClock(Device& device, TimeServer& server);

    /// Gives the device a clock of one of the kinds, and says which. The draw comes from `random` alone.
    std::string Draw(std::mt19937& random);

    /// Whether the device's clock, as the app keeps it, is within `skew` of the world's.
    [[nodiscard]] bool IsWithin(Duration skew) const;
    /// Whether the app's clock is right, for a draw after which the server answered.
    void ExpectPutBackIfAnswered();

private:
    Device& device_;
    TimeServer& server_;
    int answers_before_ = 0;
    bool answers_ = false;
};

}  // namespace keyfold
