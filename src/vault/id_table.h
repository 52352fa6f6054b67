#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "vault/entry.h"

namespace keyfold {

/// The identifiers of the stores in a merge, each once, with where the local lists first have it and
/// whether the incoming list has named it yet. Open addressing, since a node for each of a hundred thousand
/// entries would scatter them over the memory.
class IdTable {
public:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    struct Slot {
        std::string_view id;
        std::uint32_t hash = 0;
        std::uint32_t local = kNowhere;
        std::uint32_t marker = kNowhere;
        bool named = false;
    };

    /// For up to `count` identifiers, none of them empty.
    explicit IdTable(std::size_t count) : slots_(std::bit_ceil(count + count / 2 + 1)) {}

    /// The slot of `id`, empty where it is new. It stays in place, and keeps a view of `id`.
    Slot& At(std::string_view id) {
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(id));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id.empty()) {
                slot = {.id = id, .hash = hash};
                return slot;
            }
            if (slot.hash == hash && slot.id == id)
                return slot;
        }
    }

    /// Where each list first has an identifier.
    void Index(const EntryList& entries, std::uint32_t Slot::*place) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == nullptr || entries[i]->id.empty())
                continue;
            Slot& slot = At(entries[i]->id);
            if (slot.*place == kNowhere)
                slot.*place = static_cast<std::uint32_t>(i);
        }
    }

private:
    std::vector<Slot> slots_;
};

}  // namespace keyfold
