/*
 * Works out what merging a copy would do to the local store and returns it as a draft, leaving the
 * store itself untouched. One identifier table matches each item of the copy to a local entry, a
 * local marker or neither, and `Beats` then decides whether a known one gives way. The copy's
 * entries are walked before its markers, so an entry claims a shared identifier first.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "vault/format/vault_json.h"
#include "vault/merge/entry_merger.h"
#include "vault/merge/merge_draft.h"

namespace keyfold {

MergeDraft EntryMerger::PlanCopy(const EntryStore& local, const EntryStore& copy, Objects objects) const {
    const Timestamp now = time_.Now();
    MergeDraft draft{.entries = local.entries, .markers = local.markers};
    // An item of the copy may need two slots, one for its own identifier and one for a derived
    // one, and a full table throws. With 3 local entries, 1 marker and 2 items in the copy, that
    // is 3 + 1 + 2 * 2 = 8.
    IdTable ids(local.entries.size() + local.markers.size() +
                2 * (copy.entries.size() + copy.markers.size()));
    ids.Index(local.entries, &IdTable::Slot::local);
    ids.Index(local.markers, &IdTable::Slot::marker);
    // The table keeps views of the identifiers, so the derived ones must stay where they are.
    std::vector<std::string> derived_ids;
    derived_ids.reserve(copy.entries.size());

    for (const EntryList* list : {&copy.entries, &copy.markers}) {
        const std::vector<IdTable::Slot*> slots = ids.SlotsOf(*list);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const EntryPtr& item = (*list)[i];
            IdTable::Slot* slot = slots[i];
            // A marker that repeats an identifier is dropped, while such an entry, or one without
            // any, goes on under an identifier made from its content. A later merge of the same
            // copy can then find it here.
            if (slot == nullptr || std::exchange(slot->named, true)) {
                if (item->IsMarker())
                    continue;
                slot = &ids.At(derived_ids.emplace_back(DerivedId(*item)));
                slot->named = true;
            }
            // Most of a copy is what this device holds already, so an entry is copied only once it is taken.
            std::optional<Entry> taken_in;
            // Done on a separate object, since a plan made anew has to see the times as they came.
            if (IsFarAhead(*item, now))
                TakeIn(taken_in.emplace(*item), now);
            const Entry& theirs = taken_in ? *taken_in : *item;
            const auto beats = [&](const Entry& mine) { return Beats(theirs, mine); };
            const auto take = [&] {
                EntryPtr copy = DeepCopy(theirs);
                copy->id = slot->id;
                return copy;
            };

            if (slot->local != IdTable::kNowhere) {
                EntryPtr& mine = draft.entries[slot->local];
                // A tie keeps what is here.
                if (!beats(*mine))
                    continue;
                EntryPtr incoming = take();
                if (incoming->IsMarker()) {
                    draft.Remove(*slot, std::move(incoming));
                    continue;
                }
                if (EntriesEqual(*mine, *incoming)) {
                    ++draft.stats.unseen;
                } else {
                    ++draft.stats.updated;
                    draft.removed.push_back(DeepCopy(*mine));
                }
                // `draft.entries` shares its objects with the store, so an update in place is only
                // noted here.
                if (objects == Objects::Updated)
                    draft.updates.emplace_back(mine, std::move(incoming));
                else
                    mine = std::move(incoming);
            } else if (slot->marker != IdTable::kNowhere) {
                EntryPtr& marker = draft.markers[slot->marker];
                if (!beats(*marker))
                    continue;
                EntryPtr incoming = take();
                if (incoming->IsMarker()) {
                    marker = std::move(incoming);
                    ++draft.stats.unseen;
                } else {
                    draft.Add(*slot, std::move(incoming));
                }
            } else if (item->IsMarker()) {
                slot->marker = static_cast<std::uint32_t>(draft.markers.size());
                draft.markers.push_back(take());
                ++draft.stats.unseen;
            } else {
                draft.Add(*slot, take());
            }
        }
    }

    // Counted last, once the markers have removed what they beat.
    const auto held = static_cast<std::size_t>(
        std::ranges::count_if(draft.entries, [](const EntryPtr& entry) { return entry != nullptr; }));
    if (held > VaultJson::kMostEntries) {
        log_.Write("Merge given up, for it would leave " + std::to_string(held) + " entries");
        draft.refusal = MergeOutcome::TooManyEntries;
    }
    draft.now = now;
    return draft;
}

}  // namespace keyfold
