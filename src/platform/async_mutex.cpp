#include "platform/async_mutex.h"

#include <deque>

namespace keyfold {

struct AsyncMutex::State {
    bool locked = false;
    std::deque<Promise<>> waiting;
};

void AsyncMutex::Unlock::operator()(State* state) const {
    if (state->waiting.empty()) {
        state->locked = false;
        return;
    }
    state->waiting.front().Resolve();
    state->waiting.pop_front();
}

AsyncMutex::AsyncMutex(Scheduler& scheduler) : scheduler_(scheduler), state_(std::make_shared<State>()) {}

AsyncMutex::~AsyncMutex() {
    state_->waiting.clear();
}

Task<AsyncMutex::Turn> AsyncMutex::Lock() {
    const std::shared_ptr<State> state = state_;
    if (std::exchange(state->locked, true))
        co_await state->waiting.emplace_back(scheduler_).GetTask();
    co_return Turn(state.get(), Unlock{state});
}

bool AsyncMutex::IsLocked() const {
    return state_->locked;
}

}  // namespace keyfold
