#pragma once

#include <string_view>

#include "vault/entry.h"
#include "vault/filler.h"

namespace keyfold {

/// All entries, in the user's order, and what deletions left. A copy of the store shares the entries
/// themselves.
struct EntryStore {
    /// Far more than a person deletes; beyond it the oldest go first.
    static constexpr std::size_t kMostMarkers = 500'000;

    Filler leading_filler;
    /// Only live entries: everything that the user sees or exports reads these alone.
    EntryList entries;
    /// One for each deleted entry, so that the deletion reaches the other devices, which would otherwise
    /// take the entry for one that they have and this device lacks. Each holds only an identifier and the
    /// time of the deletion (`Entry::IsMarker`). They travel in the stored list of entries, after them.
    EntryList markers;
    Filler trailing_filler;

    void RefreshNoise();

    /// Replaces `entry` by a marker of its deletion at `now`. Nothing happens to an entry that is not here.
    /// Gives how many markers of the oldest deletions went to keep them within their bound.
    [[nodiscard]] std::size_t Delete(const EntryPtr& entry, Timestamp now);

    /// Keeps the `kMostMarkers` latest markers, since a store with more cannot be saved. Gives how many went.
    std::size_t TrimMarkers();

    /// The entries whose title, user name, URL or extra text holds the trimmed query, in store order.
    /// Letter case does not count, nor whether an accent is a character of its own.
    [[nodiscard]] EntryList Search(std::string_view query) const;

    /// Sorts in the order of `CompareEntries`.
    void SortByTitle();

    /// Negative, zero or positive: title joined to user name, as the user's language orders them.
    [[nodiscard]] static int CompareEntries(const Entry& a, const Entry& b);

    [[nodiscard]] static std::string ToLowerText(std::string_view text);
};

}  // namespace keyfold
