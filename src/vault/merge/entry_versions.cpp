/*
 * Ranks the versions of an entry, and uses that ranking to compare a copy with the local store and
 * to thin out repeated identifiers. `Beats` compares standings first, a time and the ground for
 * it, and only then the version's own time, its kind and its content. Taking in a far-ahead
 * version lowers its own time but not its standing, so its rank among the others holds.
 */
#include "vault/merge/entry_versions.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "platform/bytes.h"
#include "vault/merge/id_table.h"

namespace keyfold {
namespace {

/// Orders two versions of one entry with equal times by their content, so that every device picks the same.
auto ContentOf(const Entry& entry) {
    return std::tie(entry.title, entry.user_name, entry.url, entry.extra_text, entry.memo);
}

bool ContentBeats(const Entry& a, const Entry& b) {
    if (ContentOf(a) != ContentOf(b))
        return ContentOf(a) > ContentOf(b);
    const auto pair = [](const EntryField& field) { return std::tie(field.label, field.value); };
    // The lists are swapped, so this asks whether b's fields sort before a's: equal lists give
    // false both ways.
    return std::ranges::lexicographical_compare(b.fields, a.fields, {}, pair, pair);
}

/// What a version's place among the versions of its entry rests on, from the weakest to the strongest.
enum class Ground {
    /// Its own time.
    Own,
    /// The time of the far-ahead version that it was taken in from.
    TakenIn,
    /// The time of a far-ahead version that it was made over.
    Follows,
};

struct Standing {
    Timestamp time;
    Ground ground = Ground::Own;

    auto operator<=>(const Standing&) const = default;
};

// With times as plain numbers, a version from 900 taken in at 100 stands at 900 as `TakenIn`. A
// change over it at 105, following 900, stands at 900 as `Follows` and wins. A change at 950
// stands on its own time again.
Standing StandingOf(const Entry& version) {
    Standing standing{.time = version.modified};
    const AheadTimes& ahead = *version.ahead;
    if (ahead.taken_from && *ahead.taken_from > standing.time)
        standing = {.time = *ahead.taken_from, .ground = Ground::TakenIn};
    if (ahead.follows && *ahead.follows >= standing.time)
        standing = {.time = *ahead.follows, .ground = Ground::Follows};
    return standing;
}

}  // namespace

bool Beats(const Entry& a, const Entry& b) {
    const Standing standing_a = StandingOf(a);
    const Standing standing_b = StandingOf(b);
    if (standing_a != standing_b)
        return standing_a > standing_b;
    // Here `modified` tells only when each device took the version in, so it must not decide.
    if (standing_a.ground == Ground::TakenIn && a.IsMarker() == b.IsMarker() && EntriesEqual(a, b))
        return false;
    // On `Own` ground the times are equal by now; this parts, say, changes at 105 and 110 that
    // follow one far-ahead version.
    if (a.modified != b.modified)
        return a.modified > b.modified;
    if (a.IsMarker() != b.IsMarker())
        return !a.IsMarker();
    return ContentBeats(a, b);
}

// Hashes the identifier and the content but not the time, so versions that differ in time alone
// share the result. The separators keep "ab", "c" apart from "a", "bc". Another order or layout
// would give known entries new identifiers.
std::string DerivedId(const Entry& entry) {
    std::string text = entry.id;
    for (const std::string* member :
         {&entry.title, &entry.user_name, &entry.url, &entry.extra_text, &entry.memo}) {
        text.append(1, '\0').append(*member);
    }
    for (const auto& [label, value] : entry.fields)
        text.append(1, '\0').append(label).append(1, '\0').append(value);
    const std::string hex = ToHex(Sha256(AsBytes(text))).substr(0, 32);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) +
           '-' + hex.substr(20);
}

bool IsFarAhead(const Entry& version, Timestamp now) {
    // Exactly 24 hours ahead is still accepted.
    return version.modified > now + kMostAhead && StandingOf(version).ground == Ground::Own;
}

void TakeIn(Entry& version, Timestamp now) {
    version.ahead.Set(
        {.taken_from = std::exchange(version.modified, now), .follows = version.ahead->follows});
}

void SettleLoaded(EntryStore& store, Timestamp now) {
    for (const EntryList* list : {&store.entries, &store.markers}) {
        for (const EntryPtr& entry : *list) {
            if (IsFarAhead(*entry, now))
                TakeIn(*entry, now);
            if (entry->id.empty())
                entry->id = DerivedId(*entry);
        }
    }
}

bool CopyHoldsAll(const EntryStore& copy, const EntryStore& local) {
    IdTable ids(copy.entries.size() + copy.markers.size() + local.entries.size() + local.markers.size());
    ids.Index(copy.entries, &IdTable::Slot::local);
    ids.Index(copy.markers, &IdTable::Slot::marker);
    const auto holds = [&](const EntryPtr& mine) {
        if (mine->id.empty())
            return false;
        // `At` adds a slot for an identifier that the copy lacks, hence the room for both stores.
        const IdTable::Slot& slot = ids.At(mine->id);
        const Entry* theirs = slot.local != IdTable::kNowhere    ? copy.entries[slot.local].get()
                              : slot.marker != IdTable::kNowhere ? copy.markers[slot.marker].get()
                                                                 : nullptr;
        return theirs != nullptr && !Beats(*mine, *theirs);
    };
    return std::ranges::all_of(local.entries, holds) && std::ranges::all_of(local.markers, holds);
}

bool KeepOneVersionEach(EntryStore& store, const std::function<bool(const EntryList&)>& let_go) {
    struct List {
        EntryList& items;
        std::uint32_t IdTable::Slot::*place;
        std::vector<bool> lost;
    };
    std::array lists = {List{store.entries, &IdTable::Slot::local, std::vector<bool>(store.entries.size())},
                        List{store.markers, &IdTable::Slot::marker, std::vector<bool>(store.markers.size())}};
    IdTable ids(store.entries.size() + store.markers.size());
    bool any_lost = false;
    // Nothing goes before the end, for the table keeps views of the identifiers.
    for (List& list : lists) {
        for (std::uint32_t i = 0; i < list.items.size(); ++i) {
            const Entry& item = *list.items[i];
            if (item.id.empty())
                continue;
            IdTable::Slot& slot = ids.At(item.id);
            List* const holder = slot.local != IdTable::kNowhere    ? &lists[0]
                                 : slot.marker != IdTable::kNowhere ? &lists[1]
                                                                    : nullptr;
            if (holder == nullptr) {
                slot.*list.place = i;
                continue;
            }
            any_lost = true;
            std::uint32_t& held = slot.*holder->place;
            if (!Beats(item, *holder->items[held])) {
                list.lost[i] = true;
                continue;
            }
            // The loser's place is cleared before the winner's is set, for both are one member
            // when they share a list. If marker 0 beats entry 2, `local` goes from 2 to nowhere
            // and `marker` becomes 0.
            holder->lost[std::exchange(held, IdTable::kNowhere)] = true;
            slot.*list.place = i;
        }
    }
    if (!any_lost)
        return true;
    // This needs a second pass, for a version that beat an earlier one may still lose to a later
    // one.
    EntryList lost;
    for (const List& list : lists) {
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const Entry& item = *list.items[i];
            if (!list.lost[i] || item.IsMarker())
                continue;
            const IdTable::Slot& slot = ids.At(item.id);
            const Entry& kept =
                slot.local != IdTable::kNowhere ? *store.entries[slot.local] : *store.markers[slot.marker];
            if (kept.IsMarker() || !EntriesEqual(kept, item))
                lost.push_back(list.items[i]);
        }
    }
    if (!lost.empty() && !let_go(lost))
        return false;
    // Closes the gaps in order: with the second of three lost, the third moves to index 1 and the
    // size becomes 2. The table must not be read after this, as its views may go with the entries.
    for (List& list : lists) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (!list.lost[i])
                list.items[kept++] = std::move(list.items[i]);
        }
        list.items.resize(kept);
    }
    return true;
}

}  // namespace keyfold
