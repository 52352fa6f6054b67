#pragma once

#include <atomic>

#include "platform/virtual_scheduler.h"

namespace keyfold {

/// One device's clock in a world of several: the monotonic time of the world's clock, so that one virtual
/// time drives them all, and a date and time that stand apart from the world's by an offset of its own. The
/// offset can change at any time, as when the owner sets the date or a time service sets the clock.
class DeviceClock final : public Clock {
public:
    explicit DeviceClock(const VirtualClock& world) : world_(world) {}

    [[nodiscard]] Duration Monotonic() const override { return world_.Monotonic(); }
    [[nodiscard]] WallTime Wall() const override { return world_.Wall() + offset_.load(); }

    /// How far this device's date and time are ahead of the world's; behind where negative.
    [[nodiscard]] Duration Offset() const { return offset_; }
    void SetOffset(Duration offset) { offset_ = offset; }

private:
    const VirtualClock& world_;
    std::atomic<Duration> offset_{};
};

}  // namespace keyfold
