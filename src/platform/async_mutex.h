#pragma once

#include "platform/promise.h"

namespace keyfold {

/// Lets coroutines take turns, in the order in which they asked:
///
///     const auto turn = co_await mutex_.Lock();
class AsyncMutex {
    struct State;

    struct Unlock {
        std::shared_ptr<State> keep_alive;
        void operator()(State* state) const;
    };

public:
    /// Holds the mutex until it is destroyed or reset.
    using Turn = std::unique_ptr<State, Unlock>;

    explicit AsyncMutex(Scheduler& scheduler);
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;
    ~AsyncMutex();

    /// Done at once when the mutex is free.
    [[nodiscard]] Task<Turn> Lock();
    [[nodiscard]] bool IsLocked() const;

private:
    Scheduler& scheduler_;
    std::shared_ptr<State> state_;
};

}  // namespace keyfold
