#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace keyfold {

/// Walks the indices of the key triples in a random order, round and round. Safe to use from any thread.
class KeyRotation {
public:
    /// Draws a new order of the indices below `count`. The position in it stays.
    void Shuffle(int count);

    /// Throws `SealingError` until the first `Shuffle`.
    [[nodiscard]] int Next();

    /// What `Next` returned last; 0 before that.
    [[nodiscard]] int CurrentIndex() const;

private:
    mutable std::mutex mutex_;
    std::vector<int> order_;
    std::size_t cursor_ = 0;
    int current_index_ = 0;
};

}  // namespace keyfold
