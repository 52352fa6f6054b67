#include "sealing/key_rotation.h"

#include <numeric>
#include <utility>

#include "platform/random.h"
#include "sealing/sealing_error.h"

namespace keyfold {

void KeyRotation::Shuffle(int count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < count; ++i)
        std::swap(order[i], order[Random::Range(i, count)]);

    const std::scoped_lock lock(mutex_);
    order_ = std::move(order);
}

int KeyRotation::Next() {
    const std::scoped_lock lock(mutex_);
    if (order_.empty())
        throw SealingError("the order of the key triples has not been drawn");
    current_index_ = order_.at(cursor_);
    cursor_ = (cursor_ + 1) % order_.size();
    return current_index_;
}

int KeyRotation::CurrentIndex() const {
    const std::scoped_lock lock(mutex_);
    return current_index_;
}

}  // namespace keyfold
