/*
 * Runs a chain of coroutines in which each awaited routine resumes its parent when it ends. All of
 * them share one run, which steps the innermost, reports an error that nobody caught and destroys
 * the chain when it has ended or was stopped.
 */
#include "scene/routine.h"

namespace keyfold {

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    // A routine that stopped itself starts no child; control returns to `Step`, which cleans up.
    if (parent.promise().IsStopped())
        return std::noop_coroutine();
    handle_.promise().run_ = parent.promise().run_;
    handle_.promise().parent_ = parent;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_.promise().error_)
        std::rethrow_exception(handle_.promise().error_);
}

void Routine::Destroy() {
    if (handle_)
        std::exchange(handle_, nullptr).destroy();
}

std::coroutine_handle<> Routine::Coroutine::End::await_suspend(Handle handle) const noexcept {
    const Coroutine& ended = handle.promise();
    // The outermost routine has no parent, so control goes back to `Step`.
    if (!ended.parent_ || ended.IsStopped())
        return std::noop_coroutine();
    return ended.parent_;
}

void Routine::Coroutine::Resume() {
    run_->Step(Handle::from_promise(*this));
}

void Routine::Coroutine::Abandon() {
    run_->Stop();
}

bool Routine::Coroutine::IsStopped() const {
    return run_->IsStopped();
}

RoutineRun::RoutineRun(Routine routine) : routine_(std::move(routine)) {
    routine_.handle_.promise().run_ = this;
}

void RoutineRun::Stop() {
    stopped_ = true;
    // A coroutine that is executing must not be destroyed, so `Step` does it afterwards.
    // Destroying the outermost frame also destroys the routines it holds, and so the inner frames.
    if (!stepping_)
        routine_.Destroy();
}

void RoutineRun::Step(Routine::Handle innermost) {
    // The step may destroy the component that owns this run.
    const std::shared_ptr<RoutineRun> keep_alive = shared_from_this();
    stepping_ = true;
    innermost.resume();
    stepping_ = false;

    // An inner routine's error is rethrown in its parent by `await_resume`, so it gets here only
    // if no parent catches it.
    if (const std::exception_ptr error = routine_.handle_.promise().error_)
        ReportUnhandled(error);
    if (stopped_ || routine_.handle_.done())
        Stop();
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineRun> run = run_.lock();
    return run != nullptr && !run->IsStopped();
}

void RoutineHandle::Stop() {
    if (const std::shared_ptr<RoutineRun> run = std::exchange(run_, {}).lock())
        run->Stop();
}

}  // namespace keyfold
