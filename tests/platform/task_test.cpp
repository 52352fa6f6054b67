/*
 * Pins down the behaviour of coroutine tasks, timers, worker threads and the asynchronous mutex.
 * All but the last test use a virtual clock: coroutines append words to said_ when they resume, so
 * its content after an Advance tells what ran and in which order. Results of real threads are
 * fetched with Await. The last test sends a timer and a worker through a Qt event loop in real
 * time.
 */
#include "platform/task.h"

#include <algorithm>
#include <future>
#include <set>
#include <thread>

#include <QEventLoop>
#include <gmock/gmock.h>

#include "platform/async_mutex.h"
#include "platform/real_scheduler.h"
#include "platform/virtual_scheduler.h"
#include "platform/worker.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

class TaskTest : public testing::Test {
protected:
    // Takes the word by value, so that it lives in the coroutine's frame; a reference could dangle
    // once the caller's expression has ended.
    Task<std::string> Say(std::string word, Duration delay) {
        co_await scheduler_.Delay(delay);
        said_.push_back(word);
        co_return word;
    }

    Task<> Repeat(Task<std::string> task) { said_.push_back(co_await std::move(task)); }

    // The lock lives in this frame and is released when the coroutine finishes or is destroyed.
    // The mutex is only referred to, so it must outlive the coroutine.
    Task<> SayInTurn(AsyncMutex& mutex, std::string word, Duration delay) {
        const auto turn = co_await mutex.Lock();
        co_await Say(word, delay);
    }

    // The token is never read, but the frame keeps a copy of it, so its use count tells whether
    // the frame still exists.
    Task<> Hold(std::shared_ptr<int> /*token*/, AsyncMutex& mutex) { co_await SayInTurn(mutex, "late", 1h); }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    std::vector<std::string> said_;
};

TEST_F(TaskTest, DroppedTasksRunToTheirEndAtTheirExactTime) {
    Say("second", 12h);
    Say("first", 1s);
    Say("third", 12h);
    // One nanosecond short of twelve hours, so the two later words must still be missing. They
    // then fall due at the same instant and run in the order in which they were started.
    scheduler_.Advance(12h - 1ns);
    EXPECT_THAT(said_, ElementsAre("first"));
    scheduler_.Advance(1ns);
    EXPECT_THAT(said_, ElementsAre("first", "second", "third"));
}

TEST_F(TaskTest, EveryWaiterGetsTheWholeResult) {
    const std::string word(100, 'x');
    {
        // The word appears three times: once from Say and once from each Repeat. Both waiters move
        // out of their own copy of the task, which must not empty the result for the other. The
        // local task is gone before the timer fires.
        const Task<std::string> shared = Say(word, 1s);
        Repeat(shared);
        Repeat(shared);
    }
    scheduler_.Advance(1s);
    EXPECT_THAT(said_, ElementsAre(word, word, word));
}

TEST_F(TaskTest, DestroyedTimerNeverFires) {
    bool fired = false;
    Timer timer = scheduler_.CallAfter(1s, [&] { fired = true; });
    EXPECT_TRUE(timer.IsPending());
    // Assigning an empty timer destroys the pending one, which has to cancel its callback.
    timer = {};
    scheduler_.Advance(2s);
    EXPECT_FALSE(fired);
}

TEST_F(TaskTest, WorkerHandsBackItsResultOrItsException) {
    // The captured unique_ptr makes this callable impossible to copy, so it is handed over by
    // reference; it stays alive because Await returns only after it has run.
    const auto where = [id = std::make_unique<int>()] { return std::this_thread::get_id(); };
    EXPECT_NE(scheduler_.Await(RunOnWorker(scheduler_, std::cref(where))), std::this_thread::get_id());
    EXPECT_EQ(*scheduler_.Await(RunOnWorker(scheduler_, [] { return std::make_unique<int>(7); })), 7);
    EXPECT_THROW(scheduler_.Await(RunOnWorker(scheduler_, [] { throw std::range_error("no"); })),
                 std::range_error);
}

TEST_F(TaskTest, WorkersStayForLaterWorkButNoneIsKeptWaiting) {
    int most_jobs_of_a_thread = 0;
    for (int job = 0; job < 20; ++job)
        most_jobs_of_a_thread = std::max(most_jobs_of_a_thread, scheduler_.Await(RunOnWorker(scheduler_, [] {
            // Counts the jobs per thread, so a count above 1 proves that a thread was used again.
            thread_local int jobs = 0;
            return ++jobs;
        })));
    EXPECT_GT(most_jobs_of_a_thread, 1);

    // Work whose result starts the next job finds its thread free, however long it takes to be destroyed.
    struct SlowToDestroy {
        ~SlowToDestroy() { std::this_thread::sleep_for(20ms); }
    };
    std::set<std::thread::id> threads;
    for (int job = 0; job < 5; ++job)
        threads.insert(scheduler_.Await(RunOnWorker(
            scheduler_, [slow = std::make_shared<SlowToDestroy>()] { return std::this_thread::get_id(); })));
    // A single id means that all five jobs ran on the same thread, although each closure takes 20
    // ms to destroy.
    EXPECT_EQ(threads.size(), 1);

    // However many threads wait, work that comes meanwhile gets one of its own.
    std::promise<void> opened;
    const std::shared_future<void> gate = opened.get_future().share();
    std::vector<Task<int>> waiting;
    // These five jobs block until the gate opens, and only the sixth job opens it. With a limit of
    // five threads the Await below would never return.
    for (int job = 0; job < 5; ++job)
        waiting.push_back(RunOnWorker(scheduler_, [gate, job] {
            gate.wait();
            return job;
        }));
    EXPECT_EQ(scheduler_.Await(RunOnWorker(scheduler_,
                                           [&opened] {
                                               opened.set_value();
                                               return 5;
                                           })),
              5);
    for (int job = 0; job < 5; ++job)
        EXPECT_EQ(scheduler_.Await(std::move(waiting[job])), job);
}

TEST_F(TaskTest, MutexServesInTheOrderOfAsking) {
    AsyncMutex mutex(scheduler_);
    SayInTurn(mutex, "slow", 3s);
    // Asks for a turn and drops it while the mutex is taken. The abandoned request must not hold
    // up "quick", which speaks after 3 s + 1 s = 4 s.
    std::ignore = mutex.Lock();
    SayInTurn(mutex, "quick", 1s);
    scheduler_.Advance(4s);
    EXPECT_THAT(said_, ElementsAre("slow", "quick"));
    EXPECT_FALSE(mutex.IsLocked());
}

TEST_F(TaskTest, ShutdownUnwindsSuspendedTasksWithoutResumingThem) {
    AsyncMutex mutex(scheduler_);
    const auto token = std::make_shared<int>();
    // The first task sleeps while holding the mutex and the second waits for it, so shutdown meets
    // both kinds of suspension. Releasing the mutex during the unwinding must not wake the second.
    Hold(token, mutex);
    Hold(token, mutex);
    scheduler_.Shutdown();
    // Only the local pointer is left, so both frames have been destroyed.
    EXPECT_EQ(token.use_count(), 1);
    scheduler_.Advance(2h);
    EXPECT_THAT(said_, ElementsAre());
}

TEST(RealSchedulerTest, TimersAndWorkersReachTheEventLoop) {
    const SystemClock clock;
    RealScheduler scheduler(clock);
    QEventLoop loop;
    const Duration start = scheduler.Now();
    // The closure needs a name: the coroutine reaches its captures through it, and a temporary
    // would be gone before the first delay ended.
    const auto flow = [&]() -> Task<> {
        co_await scheduler.Delay(5ms);
        co_await RunOnWorker(scheduler, [] {});
        loop.quit();
    };
    flow();
    loop.exec();
    EXPECT_GE(scheduler.Now() - start, 5ms);
}

}  // namespace
}  // namespace keyfold
