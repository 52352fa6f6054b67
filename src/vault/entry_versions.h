#pragma once

#include <string>

#include "vault/entry_store.h"

namespace keyfold {

/// One day: a time further ahead than this is a wrong clock's, and would win every later change.
inline constexpr Ticks kMostAhead = std::chrono::hours(24);

/// Whether version `a` of an entry or its marker wins over version `b`, the same on every device: the later
/// wins, and at equal times an entry wins over a marker.
[[nodiscard]] bool Beats(const Entry& a, const Entry& b);

/// The identifier that every device gives an entry that came without one, so that each device that reads it
/// does not add it anew.
[[nodiscard]] std::string DerivedId(const Entry& entry);

/// `time`, unless it is too far ahead of `now`.
[[nodiscard]] Timestamp NotFarAhead(Timestamp time, Timestamp now);

/// Readies a store that has just been read: a time too far ahead becomes `now`, and an entry without an
/// identifier gets the one that every device would give it.
void SettleLoaded(EntryStore& store, Timestamp now);

/// Whether `copy` holds each entry and marker of `local`, at its version or at one that beats it, so that an
/// upload would bring it nothing.
[[nodiscard]] bool CopyHoldsAll(const EntryStore& copy, const EntryStore& local);

/// Leaves one version of each identifier among the entries and markers: of those that share one, the one
/// that beats the others stays where it is. Entries without an identifier stay too.
void KeepOneVersionEach(EntryStore& store);

}  // namespace keyfold
