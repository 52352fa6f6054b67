#include "platform/scheduler.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <system_error>
#include <thread>

#include <QSocketNotifier>
#include <malloc.h>
#include <sys/eventfd.h>

#include "platform/promise.h"

namespace keyfold {
namespace {

/// How long the workers rest before what they freed goes back to the system: sooner, the next work would
/// only fault it in again.
constexpr auto kRestBeforeReturningMemory = 5s;

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

struct Scheduler::Workers {
    std::mutex mutex;
    std::condition_variable wake;
    /// Work that no thread has taken yet.
    std::deque<Job> queued;
    /// Threads that wait for work, or will look for more before they wait.
    std::size_t idle = 0;
    bool stopping = false;
    /// Whether memory went back to the system since the last job.
    bool returned_memory = true;
    std::list<std::jthread> threads;

    void Serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            if (!queued.empty()) {
                Job job = std::move(queued.front());
                queued.pop_front();
                returned_memory = false;
                lock.unlock();
                Callback deliver = std::exchange(job, nullptr)();
                // The thread is free before its result arrives, which may start the next job at once: that
                // waits no longer than this one takes to be destroyed, here on the worker.
                lock.lock();
                ++idle;
                lock.unlock();
                std::exchange(deliver, nullptr)();
                lock.lock();
                --idle;
            } else if (stopping) {
                return;
            } else {
                const auto has_work = [this] { return !queued.empty() || stopping; };
                ++idle;
                // A large vault leaves megabytes freed behind it, which an idle program need not hold.
                if (idle == threads.size() && !returned_memory) {
                    if (!wake.wait_for(lock, kRestBeforeReturningMemory, has_work)) {
                        returned_memory = true;
                        lock.unlock();
                        ReturnFreedMemory();
                        lock.lock();
                    }
                } else {
                    wake.wait(lock, has_work);
                }
                --idle;
            }
        }
    }
};

Timer& Timer::operator=(Timer other) noexcept {
    std::swap(scheduler_, other.scheduler_);
    std::swap(key_, other.key_);
    return *this;
}

Timer::~Timer() {
    // Extracted first, since the callback's destructor may cancel further timers.
    if (scheduler_ != nullptr)
        scheduler_->timers_.extract(key_);
}

bool Timer::IsPending() const {
    return scheduler_ != nullptr && scheduler_->timers_.contains(key_);
}

// The loop is woken through a descriptor, not a queued signal, so that ThreadSanitizer sees the whole
// hand-over.
Scheduler::Scheduler(const Clock& clock)
    : clock_(clock),
      workers_(std::make_unique<Workers>()),
      wake_event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!wake_event_)
        throw std::system_error(errno, std::generic_category(), "cannot create an event descriptor");
    wake_notifier_ = std::make_unique<QSocketNotifier>(wake_event_.Get(), QSocketNotifier::Read);
    QObject::connect(wake_notifier_.get(), &QSocketNotifier::activated, [this] { RunPosted(); });
}

Scheduler::~Scheduler() {
    Shutdown();
}

void Scheduler::Post(Callback callback) {
    const std::scoped_lock lock(posted_mutex_);
    posted_.push_back(std::move(callback));
    ::eventfd_write(wake_event_.Get(), 1);
}

Timer Scheduler::CallAfter(Duration delay, Callback callback) {
    const Timer::Key key(Now() + delay, next_serial_++);
    timers_.emplace(key, std::move(callback));
    Rearm();
    return {*this, key};
}

Task<> Scheduler::Delay(Duration delay) {
    Promise<> elapsed(*this);
    const Timer timer = CallAfter(delay, [&] { elapsed.Resolve(); });
    co_await elapsed.GetTask();
}

void Scheduler::Shutdown() {
    // The workers finish all work that was started, as the main thread waits.
    {
        const std::scoped_lock lock(workers_->mutex);
        workers_->stopping = true;
    }
    workers_->wake.notify_all();
    for (std::jthread& thread : workers_->threads)
        thread.join();
    workers_->threads.clear();
    workers_->stopping = false;
    while (!promised_.empty())
        promised_.extract(promised_.begin()).value()->Abandon();
    std::exchange(timers_, {});

    // A callback that is destroyed may post another.
    for (bool more = true; more;) {
        std::list<Callback> dropped;
        const std::scoped_lock lock(posted_mutex_);
        dropped.swap(posted_);
        more = !dropped.empty();
    }
}

std::optional<Duration> Scheduler::NextDeadline() const {
    if (timers_.empty())
        return std::nullopt;
    return timers_.begin()->first.first;
}

void Scheduler::RunPosted() {
    for (;;) {
        Callback callback;
        {
            const std::scoped_lock lock(posted_mutex_);
            if (posted_.empty()) {
                eventfd_t count = 0;
                ::eventfd_read(wake_event_.Get(), &count);
                return;
            }
            callback = std::move(posted_.front());
            posted_.pop_front();
        }
        callback();
    }
}

void Scheduler::RunDueTimers() {
    // Timers set meanwhile wait for the next round, so that the event loop is never starved.
    const Timer::Key end(Now(), next_serial_);
    while (!timers_.empty() && timers_.begin()->first < end) {
        timers_.extract(timers_.begin()).mapped()();
        RunPosted();
    }
    Rearm();
}

void Scheduler::Conclude(TaskState state, void (detail::TaskStateBase::*end)()) {
    Post([this, state = std::move(state), end] {
        promised_.erase(state);
        ((*state).*end)();
    });
}

void Scheduler::StartWorker(Job job) {
    Workers& workers = *workers_;
    const std::scoped_lock lock(workers.mutex);
    workers.queued.push_back(std::move(job));
    if (workers.queued.size() <= workers.idle)
        workers.wake.notify_one();
    else
        workers.threads.emplace_back([&workers] { workers.Serve(); });
}

}  // namespace keyfold
