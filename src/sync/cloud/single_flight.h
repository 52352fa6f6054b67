#pragma once

#include <optional>

#include "platform/task.h"

namespace keyfold {

/// Lets overlapping callers share one run of an operation.
template <class T>
class SingleFlight {
public:
    /// The run that is under way; when there is none, the one that `start` begins.
    template <class Start>
    Task<T> Join(Start start) {
        if (!task_ || task_->IsDone())
            task_ = start();
        return *task_;
    }

    /// The run under way goes on, but nobody else joins it.
    void Detach() { task_.reset(); }

private:
    std::optional<Task<T>> task_;
};

}  // namespace keyfold
