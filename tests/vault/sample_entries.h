#pragma once

#include "vault/entry.h"

namespace keyfold {

/// Lifelike entries of about 600 bytes of JSON each, a third of them with Japanese titles. The same `seed`
/// gives the same entries.
[[nodiscard]] EntryList SampleEntries(int count, unsigned seed = 1);

/// The entries by value, to compare lists.
[[nodiscard]] std::vector<Entry> ValuesOf(const EntryList& entries);

[[nodiscard]] std::vector<std::string> TitlesOf(const EntryList& entries);

}  // namespace keyfold
