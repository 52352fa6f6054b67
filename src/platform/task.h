#pragma once

#include <cassert>
#include <coroutine>
#include <memory>
#include <utility>

#include "platform/task_state.h"

namespace keyfold {

/// The result of work that starts at once and runs to its end on the main thread, whether or not anybody
/// waits.
///
/// A task is a handle: copy it to let several coroutines await one result, or drop it. Whoever awaits it may
/// be destroyed meanwhile. An exception is rethrown to those who await.
///
/// A coroutine outlives its call, so it takes its arguments by value, and a coroutine lambda captures nothing
/// unless its closure is known to live longer.
template <class T = void>
class Task {
    using State = detail::TaskState<T>;

public:
    class Coroutine;
    class Awaiter;
    using promise_type = Coroutine;

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    [[nodiscard]] bool IsDone() const { return state_->IsDone(); }

    /// The result of a task that is done. It is moved out when this is the last handle.
    T Result() && {
        assert(IsDone());
        state_->RethrowError();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                if (handles_.use_count() > 1)
                    return *state_->value;
            }
            return std::move(*state_->value);
        }
    }

    Awaiter operator co_await() const& { return Awaiter(*this); }
    Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

private:
    std::shared_ptr<State> state_;
    /// Counts the handles alone; the producer holds `state_` too.
    std::shared_ptr<std::monostate> handles_ = std::make_shared<std::monostate>();
};

template <class T>
class Task<T>::Awaiter {
public:
    explicit Awaiter(Task task) : task_(std::move(task)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter() {
        if (waiter_ != nullptr)
            task_.state_->RemoveWaiter(*waiter_);
    }

    [[nodiscard]] bool await_ready() const { return false; }

    template <class Promise>
    [[gnu::noinline]] bool await_suspend(std::coroutine_handle<Promise> handle) {
        Resumable& waiter = handle.promise();
        if (waiter.IsStopped())
            return true;
        if (task_.IsDone())
            return false;
        if (task_.state_->IsAbandoned()) {
            waiter.Abandon();
            return true;
        }
        waiter_ = &waiter;
        task_.state_->AddWaiter(waiter);
        return true;
    }

    T await_resume() { return std::move(task_).Result(); }

private:
    Task task_;
    Resumable* waiter_ = nullptr;
};

namespace detail {

template <class T>
struct TaskReturn {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    void return_value(T value) { state->value.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() {}
};

}  // namespace detail

template <class T>
class Task<T>::Coroutine final : public detail::TaskReturn<T>, public Resumable {
    using Handle = std::coroutine_handle<Coroutine>;

    /// Frees the frame, arguments included, before any waiter goes on.
    struct End : std::suspend_always {
        // Not inlined: clang before 17 may keep an inlined local in the very frame that is being destroyed.
        [[gnu::noinline]] void await_suspend(Handle handle) const noexcept {
            handle.promise().Destroy()->Finish();
        }
    };

public:
    Task get_return_object() { return Task(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    End final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->state->SetError(std::current_exception()); }

    void Resume() override { Handle::from_promise(*this).resume(); }
    void Abandon() override { Destroy()->Abandon(); }

private:
    std::shared_ptr<State> Destroy() {
        std::shared_ptr<State> survivor = std::move(this->state);
        Handle::from_promise(*this).destroy();
        return survivor;
    }
};

}  // namespace keyfold
