#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/clock.h"
#include "platform/file_descriptor.h"
#include "platform/task.h"

class QSocketNotifier;

namespace keyfold {

class Scheduler;

/// A call that is due later. Destroying or replacing the timer cancels it.
class [[nodiscard]] Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept
        : scheduler_(std::exchange(other.scheduler_, nullptr)), key_(std::move(other.key_)) {}
    Timer& operator=(Timer other) noexcept;
    ~Timer();

    [[nodiscard]] bool IsPending() const;

private:
    friend class Scheduler;
    /// The deadline, and a serial number that keeps equal deadlines in the order of asking.
    using Key = std::pair<Duration, std::uint64_t>;

    Timer(Scheduler& scheduler, Key key) : scheduler_(&scheduler), key_(std::move(key)) {}

    Scheduler* scheduler_ = nullptr;
    Key key_;
};

/// Runs everything on the main thread, in Qt's event loop. Only `Post` may be called from another thread.
/// It is made before, and destroyed after, all that uses it.
class Scheduler {
public:
    using Callback = std::function<void()>;

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    virtual ~Scheduler();

    [[nodiscard]] const Clock& GetClock() const { return clock_; }
    [[nodiscard]] Duration Now() const { return clock_.Monotonic(); }

    /// Calls `callback` soon, after those posted before it.
    void Post(Callback callback);

    Timer CallAfter(Duration delay, Callback callback);
    [[nodiscard]] Task<> Delay(Duration delay);

    /// Waits for the workers, then unwinds every suspended task without resuming it. Call it before
    /// destroying services that may have tasks under way.
    void Shutdown();

protected:
    explicit Scheduler(const Clock& clock);

    /// The earliest deadline has changed.
    virtual void Rearm() {}

    [[nodiscard]] std::optional<Duration> NextDeadline() const;
    /// Whether a result is still to come from another thread.
    [[nodiscard]] bool IsAwaitingThreads() const { return handovers_ > 0; }

    void RunPosted();
    void RunDueTimers();

private:
    friend class Timer;
    template <class T>
    friend class Promise;
    template <class T>
    friend class Handover;
    template <class Work>
    friend auto RunOnWorker(Scheduler& scheduler, Work work) -> Task<std::invoke_result_t<Work&>>;

    using TaskState = std::shared_ptr<detail::TaskStateBase>;

    void Conclude(TaskState state, void (detail::TaskStateBase::*end)());
    /// Work for another thread: it runs, then gives what hands its result over.
    using Job = std::function<Callback()>;
    /// Runs `job` on a thread that is free, or else on a new one. Threads stay for later work, so that it
    /// starts at once and on a warm cache.
    void StartWorker(Job job);

    const Clock& clock_;
    std::map<Timer::Key, Callback> timers_;
    std::uint64_t next_serial_ = 0;
    std::set<TaskState> promised_;
    struct Workers;
    std::unique_ptr<Workers> workers_;
    int handovers_ = 0;

    std::mutex posted_mutex_;
    std::list<Callback> posted_;
    FileDescriptor wake_event_;
    std::unique_ptr<QSocketNotifier> wake_notifier_;
};

}  // namespace keyfold
