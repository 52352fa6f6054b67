#pragma once

#include "platform/scheduler.h"

namespace keyfold {

/// Turns a callback into a task, on the main thread. Waiters go on from the event loop, never from inside
/// `Resolve`. If the promise is destroyed unresolved, the tasks that await it are unwound.
template <class T = void>
class Promise {
public:
    explicit Promise(Scheduler& scheduler) : scheduler_(&scheduler) { scheduler.promised_.insert(state_); }
    Promise(Promise&&) noexcept = default;
    Promise& operator=(Promise other) noexcept {
        std::swap(scheduler_, other.scheduler_);
        std::swap(state_, other.state_);
        std::swap(task_, other.task_);
        return *this;
    }
    ~Promise() { Conclude(&detail::TaskStateBase::Abandon); }

    /// The task of a promise that is still pending.
    [[nodiscard]] Task<T> GetTask() const { return task_.value(); }
    [[nodiscard]] bool IsPending() const { return state_ != nullptr; }

    /// Only the first `Resolve` or `Fail` counts.
    void Resolve(detail::TaskValue<T> value) {
        if (IsPending())
            state_->value.emplace(std::move(value));
        Conclude(&detail::TaskStateBase::Finish);
    }

    void Resolve()
        requires std::is_void_v<T>
    {
        Resolve({});
    }

    void Fail(std::exception_ptr error) {
        if (IsPending())
            state_->SetError(std::move(error));
        Conclude(&detail::TaskStateBase::Finish);
    }

private:
    void Conclude(void (detail::TaskStateBase::*end)()) {
        task_.reset();
        if (IsPending())
            scheduler_->Conclude(std::move(state_), end);
    }

    Scheduler* scheduler_;
    std::shared_ptr<detail::TaskState<T>> state_ = std::make_shared<detail::TaskState<T>>();
    std::optional<Task<T>> task_{state_};
};

namespace detail {

template <class T>
Task<> PassOn(Task<T> operation, std::shared_ptr<Promise<T>> to) {
    to->Resolve(co_await operation);
}

}  // namespace detail

/// The result of `operation`, or `late` when `patience` runs out first, on the scheduler's clock. The
/// operation runs on either way.
template <class T>
Task<T> Within(Scheduler* scheduler, Duration patience, Task<T> operation, T late) {
    const auto first = std::make_shared<Promise<T>>(*scheduler);
    const Task<T> result = first->GetTask();
    const Timer timer = scheduler->CallAfter(patience, [first, late] { first->Resolve(late); });
    detail::PassOn(std::move(operation), first);
    co_return co_await result;
}

}  // namespace keyfold
