#pragma once

#include <exception>
#include <list>
#include <optional>
#include <type_traits>
#include <variant>

namespace keyfold {

/// A suspended coroutine, as seen by what it waits for. The promise of every coroutine type derives from it.
class Resumable {
public:
    virtual void Resume() = 0;

    /// What the coroutine waits for will never happen.
    virtual void Abandon() = 0;

    /// True once the coroutine must not get past another `co_await`.
    [[nodiscard]] virtual bool IsStopped() const { return false; }

protected:
    ~Resumable() = default;
};

namespace detail {

/// What a task's handles share with its producer. Whoever calls `Finish` or `Abandon` keeps it alive
/// meanwhile.
class TaskStateBase {
public:
    [[nodiscard]] bool IsDone() const { return stage_ == Stage::Done; }
    [[nodiscard]] bool IsAbandoned() const { return stage_ == Stage::Abandoned; }

    void AddWaiter(Resumable& waiter) { waiters_.push_back(&waiter); }
    void RemoveWaiter(Resumable& waiter) { waiters_.remove(&waiter); }

    void SetError(std::exception_ptr error) { error_ = std::move(error); }
    void RethrowError();

    void Finish() { End(Stage::Done, &Resumable::Resume); }
    void Abandon() { End(Stage::Abandoned, &Resumable::Abandon); }

protected:
    /// Reports an error that nobody has looked at.
    ~TaskStateBase();

private:
    enum class Stage { Running, Done, Abandoned };

    void End(Stage stage, void (Resumable::*tell)());

    Stage stage_ = Stage::Running;
    std::list<Resumable*> waiters_;
    std::exception_ptr error_;
    bool error_seen_ = false;
};

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState final : TaskStateBase {
    std::optional<TaskValue<T>> value;
};

}  // namespace detail

/// Warns of an exception that ended a coroutine with nobody to hand it to.
void ReportUnhandled(const std::exception_ptr& error);

}  // namespace keyfold
