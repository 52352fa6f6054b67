#pragma once

#include "platform/scheduler.h"
#include "vault/timestamp.h"

namespace keyfold {

/// The clock behind every time that the vault stores. Changing the device's date does not move it.
class NetworkTime {
public:
    /// Begins at the device's date and time.
    explicit NetworkTime(Scheduler& scheduler);

    [[nodiscard]] Timestamp Now() const;

private:
    Scheduler& scheduler_;
    /// The time at which the scheduler's clock read `realtime_mark_`.
    Timestamp base_time_;
    Duration realtime_mark_;
};

}  // namespace keyfold
