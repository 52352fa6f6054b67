#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "vault/entry.h"

namespace keyfold {

/// Entries laid end to end in one buffer. Packing copies each text with a write into a buffer that is
/// seldom grown, where a copy of the objects allocates for each text, so it is the cheap half of a copy
/// that can be taken on the main thread and finished on a worker.
class EntryPack {
public:
    void Reserve(std::size_t bytes);
    void Add(const Entry& entry);
    [[nodiscard]] std::size_t Bytes() const { return used_; }
    [[nodiscard]] EntryList Unpack() const;

private:
    void Put(std::string_view text);
    void PutNumber(std::uint64_t number);
    void PutTime(Timestamp time);

    /// Never cleared before it is written, which would cost as much as the copy.
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::size_t count_ = 0;
};

}  // namespace keyfold
