#pragma once

#include "platform/promise.h"

namespace keyfold {

/// Carries one result from another thread to the main thread. Make it and take its task on the main thread;
/// then move it anywhere. A virtual clock stands still while one is outstanding.
template <class T = void>
class Handover {
public:
    explicit Handover(Scheduler& scheduler)
        : scheduler_(&scheduler), promise_(std::make_shared<Promise<T>>(scheduler)) {
        ++scheduler.handovers_;
    }
    Handover(Handover&&) noexcept = default;
    Handover& operator=(Handover&&) = delete;
    ~Handover() {
        Send([](Promise<T>&) {});
    }

    [[nodiscard]] Task<T> GetTask() const { return promise_->GetTask(); }

    void Resolve(detail::TaskValue<T> value) {
        auto boxed = std::make_shared<detail::TaskValue<T>>(std::move(value));
        Send([boxed = std::move(boxed)](Promise<T>& promise) { promise.Resolve(std::move(*boxed)); });
    }

    void Fail(std::exception_ptr error) {
        Send([error = std::move(error)](Promise<T>& promise) { promise.Fail(error); });
    }

private:
    template <class Settle>
    void Send(Settle settle) {
        if (promise_ == nullptr)
            return;
        scheduler_->Post([scheduler = scheduler_, promise = std::move(promise_), settle = std::move(settle)] {
            --scheduler->handovers_;
            settle(*promise);
        });
    }

    Scheduler* scheduler_;
    std::shared_ptr<Promise<T>> promise_;
};

/// Runs `work` on another thread and gives its result, or its exception, back on the main thread.
/// `work` owns all that it touches, or touches only what is safe on any thread; it is destroyed on the
/// worker, once its result is on its way.
template <class Work>
auto RunOnWorker(Scheduler& scheduler, Work work) -> Task<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    struct Job {
        Handover<Result> handover;
        Work work;
        std::optional<detail::TaskValue<Result>> result;
        std::exception_ptr error;
    };
    auto job = std::make_shared<Job>(Handover<Result>(scheduler), std::move(work));
    Task<Result> task = job->handover.GetTask();
    scheduler.StartWorker([job = std::move(job)]() -> Scheduler::Callback {
        try {
            if constexpr (std::is_void_v<Result>) {
                job->work();
                job->result.emplace();
            } else {
                job->result.emplace(job->work());
            }
        } catch (...) {
            job->error = std::current_exception();
        }
        return [job] {
            if (job->error)
                job->handover.Fail(std::move(job->error));
            else
                job->handover.Resolve(std::move(*job->result));
        };
    });
    return task;
}

}  // namespace keyfold
