/*
 * Drives the timers of Scheduler with one single-shot QTimer, set to the earliest deadline.
 */
#include "platform/real_scheduler.h"

#include <algorithm>

namespace keyfold {

RealScheduler::RealScheduler(const SystemClock& clock) : Scheduler(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.callOnTimeout([this] { RunDueTimers(); });
}

void RealScheduler::Rearm() {
    // Rounding 2.3 ms up to 3 avoids waking before the timer is due; an overdue one gets 0.
    if (const std::optional<Duration> deadline = NextDeadline())
        timer_.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(*deadline - Now()), 0ms));
    else
        timer_.stop();
}

}  // namespace keyfold
