#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>

#include "platform/scheduler.h"

namespace keyfold {

/// A clock that moves only when it is told to. Several schedulers may share one.
class VirtualClock final : public Clock {
public:
    [[nodiscard]] Duration Monotonic() const override { return elapsed_; }
    [[nodiscard]] WallTime Wall() const override { return WallTime(wall_at_start_.load()) + Monotonic(); }

    /// Moves on without running any timer, as time does while the machine sleeps.
    void Skip(Duration duration) { elapsed_ = Monotonic() + duration; }
    /// Sets the date and time, as the user might.
    void SetWall(WallTime now) { wall_at_start_ = now.time_since_epoch() - Monotonic(); }

private:
    static constexpr std::chrono::sys_days kFirstDay = std::chrono::year(2026) / 6 / 1;

    std::atomic<Duration> elapsed_{};
    std::atomic<Duration> wall_at_start_{kFirstDay.time_since_epoch()};
};

/// The scheduler of tests and benchmarks: hours pass in an instant, and always in the same order.
class VirtualScheduler final : public Scheduler {
public:
    explicit VirtualScheduler(VirtualClock& clock) : VirtualScheduler(clock, clock) {}
    /// Moves `clock` on, and gives those that it serves the date and time of `device_clock`, which must read
    /// the monotonic time of `clock`.
    VirtualScheduler(VirtualClock& clock, const Clock& device_clock)
        : Scheduler(device_clock), clock_(clock) {}

    /// Runs all that can run without time passing, and waits for the results of other threads.
    void Settle();

    /// Lets `duration` pass, stopping at each timer to run it and to settle.
    void Advance(Duration duration);

    /// Like `Advance`, but stops as soon as `condition` holds. False when `limit` passed first.
    [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& condition, Duration limit = 1min);

    /// Handles events, those of sockets too, until `condition` holds; the clock stands still.
    /// False when it did not come to hold within `patience` of real time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, Duration patience = kPatience,
                                 Duration heartbeat = kHeartbeat);

    /// The result of a task that needs no virtual time to pass. Throws when it does not end.
    template <class T>
    T Await(Task<T> task) {
        // A task ends with an event, so that a wait for it needs a heartbeat only as a safety net; one of
        // the usual pace would add its own work to what a benchmark measures on the main thread.
        if (!WaitUntil([&] { return task.IsDone(); }, kPatience, kTaskHeartbeat))
            throw std::runtime_error("the task did not end");
        return std::move(task).Result();
    }

    /// With false, time passes while other threads are still at work, such as on a stalled transfer.
    void SetWaitsForThreads(bool waits) {
        waits_for_threads_ = waits;
        stops_waiting_ = nullptr;
    }
    /// Waits for other threads until `condition` holds, and then lets time pass as with false: so that what
    /// comes before a stall, such as the requests that lead to it, cannot time out first.
    void WaitForThreadsUntil(std::function<bool()> condition) {
        waits_for_threads_ = true;
        stops_waiting_ = std::move(condition);
    }

private:
    static constexpr Duration kPatience = 2min;
    /// How often a wait looks at its condition though no event came.
    static constexpr Duration kHeartbeat = 5ms;
    static constexpr Duration kTaskHeartbeat = 100ms;

    void RunReady();

    VirtualClock& clock_;
    bool waits_for_threads_ = true;
    std::function<bool()> stops_waiting_;
};

}  // namespace keyfold
