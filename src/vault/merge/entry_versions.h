#pragma once

#include <functional>
#include <string>

#include "vault/entry_store.h"

namespace keyfold {

/// One day: a time further ahead than this is a wrong clock's, and would win every later change.
inline constexpr Ticks kMostAhead = std::chrono::hours(24);

/// Whether version `a` of an entry or its marker wins over version `b`, the same on every device: the later
/// wins, and at equal times an entry wins over a marker.
///
/// A version from a clock far ahead is taken in (`TakeIn`) and still stands at that clock's time, so that
/// every device, that one included, orders it alike. The version taken in beats the one it came from, and a
/// change made over either (`Entry::follows`) beats both, whatever the clocks say. Two devices that took in
/// one version hold it alike, whenever each of them took it: neither beats the other.
[[nodiscard]] bool Beats(const Entry& a, const Entry& b);

/// The identifier that every device gives an entry that came without one, so that each device that reads it
/// does not add it anew.
[[nodiscard]] std::string DerivedId(const Entry& entry);

/// Whether `version` comes from a clock more than `kMostAhead` ahead of `now`, and has not been taken in.
[[nodiscard]] bool IsFarAhead(const Entry& version, Timestamp now);

/// Takes in a version that `IsFarAhead`: its time becomes `now` and the time it came with is kept, so that
/// a change made here afterwards looks later here, and the same version seen again changes nothing.
void TakeIn(Entry& version, Timestamp now);

/// Readies a store that has just been read: what comes from a clock far ahead is taken in, and an entry
/// without an identifier gets the one that every device would give it.
void SettleLoaded(EntryStore& store, Timestamp now);

/// Whether `copy` holds each entry and marker of `local`, at its version or at one that beats it, so that an
/// upload would bring it nothing.
[[nodiscard]] bool CopyHoldsAll(const EntryStore& copy, const EntryStore& local);

/// Leaves one version of each identifier among the entries and markers: of those that share one, the one
/// that beats the others stays where it is. Entries without an identifier stay too.
///
/// Before any goes, `let_go` is given the entries that would go and hold what the one that stays lacks: not
/// the markers, nor the versions alike the one that stays. When it gives false, nothing goes and neither
/// does the result. It is not called for a store where each identifier is once.
[[nodiscard]] bool KeepOneVersionEach(EntryStore& store, const std::function<bool(const EntryList&)>& let_go);

}  // namespace keyfold
