#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "vault/entry.h"

namespace keyfold {

/// The identifiers of the stores in a merge, each once, with where the local lists first have it and
/// whether the incoming list has named it yet.
///
/// A merge of a hundred thousand entries waits on memory far more than it computes. So the part that it
/// reaches at random is kept small, open addressing over buckets of 8 bytes, a hash and a place, that lead
/// into slots kept in the order in which the identifiers came; and a walk over a list starts to bring in
/// what its next steps need. A node for each identifier would scatter them over the memory.
class IdTable {
public:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    struct Slot {
        std::string_view id;
        std::uint32_t local = kNowhere;
        std::uint32_t marker = kNowhere;
        bool named = false;
    };

    /// For up to `count` identifiers, none of them empty. One more is refused with `std::length_error`.
    explicit IdTable(std::size_t count) : buckets_(std::bit_ceil(count + count / 2 + 1)) {
        slots_.reserve(count);
    }

    /// The slot of `id`, empty where it is new. It stays in place, and keeps a view of `id`.
    Slot& At(std::string_view id) { return At(id, Hash(id)); }

    /// What `At` gives for the identifier of each of `entries` in turn, null for an entry without one.
    [[nodiscard]] std::vector<Slot*> SlotsOf(const EntryList& entries) {
        std::vector<Slot*> slots(entries.size());
        Walk(entries, [&](std::size_t i, Slot& slot) { slots[i] = &slot; });
        return slots;
    }

    /// Where each list first has an identifier.
    void Index(const EntryList& entries, std::uint32_t Slot::*place) {
        Walk(entries, [&](std::size_t i, Slot& slot) {
            if (slot.*place == kNowhere)
                slot.*place = static_cast<std::uint32_t>(i);
        });
    }

private:
    /// Steps of a walk between two stages of fetching: enough for the memory to arrive, and few enough
    /// that it is still in the caches when it is used.
    static constexpr std::size_t kFetchDistance = 8;
    /// The entry, its identifier, its bucket, and the identifier that the bucket leads to.
    static constexpr std::size_t kFetchStages = 4;

    struct Bucket {
        std::uint32_t hash = 0;
        std::uint32_t slot = kNowhere;
    };

    [[nodiscard]] static std::uint32_t Hash(std::string_view id) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>()(id));
    }

    static void FetchText(std::string_view text) {
        __builtin_prefetch(text.data());
        __builtin_prefetch(text.data() + text.size() - 1);
    }

    Slot& At(std::string_view id, std::uint32_t hash) {
        const std::size_t mask = buckets_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Bucket& bucket = buckets_[i];
            if (bucket.slot == kNowhere)
                return Add(bucket, hash, id);
            if (bucket.hash == hash && slots_[bucket.slot].id == id)
                return slots_[bucket.slot];
        }
    }

    /// Calls `visit(i, slot)` with the slot of the identifier of each of `entries` in turn that has one.
    ///
    /// Each look-up waits on memory, so each step starts to bring in what later ones need: far ahead the
    /// entry, then its identifier, then its bucket, then the identifier that the bucket leads to and that
    /// the look-up compares, each stage from what the one before brought.
    template <class Visit>
    void Walk(const EntryList& entries, const Visit& visit) {
        constexpr std::size_t kLead = kFetchStages * kFetchDistance;
        constexpr std::size_t kNone = SIZE_MAX;
        std::array<std::uint32_t, kLead> hashes{};
        const std::size_t mask = buckets_.size() - 1;
        for (std::size_t step = 0; step < entries.size() + kLead; ++step) {
            // The entry with an identifier that this step serves at `stage`, or none.
            const auto served = [&](std::size_t stage) {
                const std::size_t behind = stage * kFetchDistance;
                if (step < behind || step - behind >= entries.size())
                    return kNone;
                const EntryPtr& entry = entries[step - behind];
                return entry != nullptr && !entry->id.empty() ? step - behind : kNone;
            };
            if (step < entries.size())
                __builtin_prefetch(entries[step].get());
            if (const std::size_t i = served(1); i != kNone)
                FetchText(entries[i]->id);
            if (const std::size_t i = served(2); i != kNone) {
                hashes[i % kLead] = Hash(entries[i]->id);
                __builtin_prefetch(&buckets_[hashes[i % kLead] & mask]);
            }
            if (const std::size_t i = served(3); i != kNone) {
                const Bucket& bucket = buckets_[hashes[i % kLead] & mask];
                if (bucket.slot != kNowhere)
                    FetchText(slots_[bucket.slot].id);
            }
            if (const std::size_t i = served(kFetchStages); i != kNone)
                visit(i, At(entries[i]->id, hashes[i % kLead]));
        }
    }

    Slot& Add(Bucket& bucket, std::uint32_t hash, std::string_view id) {
        // A slot that moved would leave the references that callers hold to the others behind.
        if (slots_.size() == slots_.capacity())
            throw std::length_error("more identifiers than the table was made for");
        bucket = {.hash = hash, .slot = static_cast<std::uint32_t>(slots_.size())};
        return slots_.emplace_back(Slot{.id = id});
    }

    std::vector<Bucket> buckets_;
    std::vector<Slot> slots_;
};

}  // namespace keyfold
