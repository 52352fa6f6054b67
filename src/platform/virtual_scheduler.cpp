/*
 * Runs a scheduler's work by hand against a clock that jumps. RunReady drains what is due at the
 * present virtual time, and WaitUntil repeats it while real time passes. Settle uses that to wait
 * for other threads, and AdvanceUntil alternates settling with a jump to the next deadline.
 */
#include "platform/virtual_scheduler.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

namespace keyfold {

void VirtualScheduler::Settle() {
    // This clears the condition along with the flag, so once it has held, later calls do not wait
    // again even if it ceases to hold.
    if (stops_waiting_ && stops_waiting_())
        SetWaitsForThreads(false);
    const auto is_settled = [this] {
        return !waits_for_threads_ || (stops_waiting_ && stops_waiting_()) || !IsAwaitingThreads();
    };
    if (!WaitUntil(is_settled))
        throw std::runtime_error("another thread did not deliver its result");
}

void VirtualScheduler::Advance(Duration duration) {
    std::ignore = AdvanceUntil([] { return false; }, duration);
}

bool VirtualScheduler::AdvanceUntil(const std::function<bool()>& condition, Duration limit) {
    const Duration end = Now() + limit;
    // The condition is looked at before the limit, so it still counts when it comes to hold
    // exactly at the end.
    for (Settle(); !condition(); Settle()) {
        if (Now() >= end)
            return false;
        // With a limit of 10 s and timers at 3 s and 15 s, the clock skips 3 s and then 7 s. An
        // overdue deadline counts as now, so time never runs backwards.
        clock_.Skip(std::clamp(NextDeadline().value_or(end), Now(), end) - Now());
    }
    return true;
}

bool VirtualScheduler::WaitUntil(const std::function<bool()>& condition, Duration patience,
                                 Duration heartbeat) {
    RunReady();
    if (condition())
        return true;

    // A condition may come to hold without any event, so the wait is interrupted now and then.
    QTimer beat;
    beat.start(std::chrono::duration_cast<std::chrono::milliseconds>(heartbeat));
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < give_up) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        RunReady();
        if (condition())
            return true;
    }
    return false;
}

void VirtualScheduler::RunReady() {
    // A callback may set a timer that is due at once, so the round repeats until the next deadline
    // lies ahead. No deadline counts as the farthest one.
    do {
        QCoreApplication::processEvents();
        // Outside a running event loop, processEvents leaves objects given to deleteLater alive,
        // so their deletion is asked for by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunPosted();
        RunDueTimers();
    } while (NextDeadline().value_or(Duration::max()) <= Now());
}

}  // namespace keyfold
