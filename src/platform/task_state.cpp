#include "platform/task_state.h"

#include <QtGlobal>

namespace keyfold {
namespace detail {

TaskStateBase::~TaskStateBase() {
    if (error_ && !error_seen_)
        ReportUnhandled(error_);
}

void TaskStateBase::RethrowError() {
    error_seen_ = true;
    if (error_)
        std::rethrow_exception(error_);
}

void TaskStateBase::End(Stage stage, void (Resumable::*tell)()) {
    if (stage_ != Stage::Running)
        return;
    stage_ = stage;
    // One at a time, because a waiter that runs may destroy another.
    while (!waiters_.empty()) {
        Resumable* waiter = waiters_.front();
        waiters_.pop_front();
        (waiter->*tell)();
    }
}

}  // namespace detail

void ReportUnhandled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        qWarning("Unhandled exception in a coroutine: %s", exception.what());
    } catch (...) {
        qWarning("Unhandled exception in a coroutine");
    }
}

}  // namespace keyfold
