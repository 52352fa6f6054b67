#include "vault/entry_versions.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/bytes.h"
#include "vault/id_table.h"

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

Standing StandingOf(const Entry& version) {
    Standing standing{.time = version.modified};
    if (version.taken_from && *version.taken_from > standing.time)
        standing = {.time = *version.taken_from, .ground = Ground::TakenIn};
    if (version.follows && *version.follows >= standing.time)
        standing = {.time = *version.follows, .ground = Ground::Follows};
    return standing;
}

}  // namespace

bool Beats(const Entry& a, const Entry& b) {
    const Standing standing_a = StandingOf(a);
    const Standing standing_b = StandingOf(b);
    if (standing_a != standing_b)
        return standing_a > standing_b;
    if (standing_a.ground == Ground::TakenIn && a.IsMarker() == b.IsMarker() && EntriesEqual(a, b))
        return false;
    if (a.modified != b.modified)
        return a.modified > b.modified;
    if (a.IsMarker() != b.IsMarker())
        return !a.IsMarker();
    return ContentBeats(a, b);
}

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
    return version.modified > now + kMostAhead && StandingOf(version).ground == Ground::Own;
}

void TakeIn(Entry& version, Timestamp now) {
    version.taken_from = std::exchange(version.modified, now);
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
        const IdTable::Slot& slot = ids.At(mine->id);
        const Entry* theirs = slot.local != IdTable::kNowhere    ? copy.entries[slot.local].get()
                              : slot.marker != IdTable::kNowhere ? copy.markers[slot.marker].get()
                                                                 : nullptr;
        return theirs != nullptr && !Beats(*mine, *theirs);
    };
    return std::ranges::all_of(local.entries, holds) && std::ranges::all_of(local.markers, holds);
}

}  // namespace keyfold
