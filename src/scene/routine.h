#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "platform/task_state.h"

namespace keyfold {

class RoutineRun;

/// A coroutine that belongs to a component. It does nothing until `Behaviour::StartRoutine` starts it or
/// another routine awaits it, and it can await any `Task`.
///
/// When it is stopped, or its component is deactivated or destroyed, it ends where it waits and its locals
/// are destroyed. A routine that stops itself runs on to its next `co_await` first.
class [[nodiscard]] Routine {
public:
    class Coroutine;
    using promise_type = Coroutine;
    using Handle = std::coroutine_handle<Coroutine>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const;

private:
    friend class RoutineRun;

    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy();

    Handle handle_;
};

class Routine::Coroutine final : public Resumable {
    struct End : std::suspend_always {
        [[nodiscard]] std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
    };

public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    End final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error_ = std::current_exception(); }

    void Resume() override;
    void Abandon() override;
    [[nodiscard]] bool IsStopped() const override;

private:
    friend class Routine;
    friend class RoutineRun;

    RoutineRun* run_ = nullptr;
    Handle parent_;
    std::exception_ptr error_;
};

/// A started routine together with the routines that it awaits.
class RoutineRun : public std::enable_shared_from_this<RoutineRun> {
public:
    explicit RoutineRun(Routine routine);

    void Begin() { Step(routine_.handle_); }
    void Stop();
    [[nodiscard]] bool IsStopped() const { return stopped_; }

private:
    friend class Routine::Coroutine;

    void Step(Routine::Handle innermost);

    Routine routine_;
    bool stepping_ = false;
    bool stopped_ = false;
};

/// Refers to a started routine without owning it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run_(std::move(run)) {}

    [[nodiscard]] bool IsRunning() const;
    /// Stops the routine, if it still runs, and forgets it.
    void Stop();

private:
    std::weak_ptr<RoutineRun> run_;
};

}  // namespace keyfold
