#pragma once

#include <string_view>

#include "vault/entry.h"
#include "vault/filler.h"

namespace keyfold {

/// All entries, in the user's order. A copy of the store shares the entries themselves.
struct EntryStore {
    Filler leading_filler;
    EntryList entries;
    Filler trailing_filler;

    void RefreshNoise();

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
