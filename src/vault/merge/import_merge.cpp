#include <utility>

#include "vault/merge/entry_merger.h"
#include "vault/merge/merge_draft.h"

namespace keyfold {
namespace {

/// What the incoming store says about a local entry.
enum class Verdict { Missing, Present, Deleted };

/// The incoming version of an entry, to stand in place of `replaced`, a version or a marker, if any. A
/// workbook's rows carry the latest time there is, which would beat every later change: such a row is
/// stamped as an edit here is, later than what it replaces, also where that one's time is ahead of this
/// device's clock. A version with a time of its own keeps it.
EntryPtr TakeOver(const Entry& incoming, const Entry* replaced, Timestamp now) {
    EntryPtr edited = DeepCopy(incoming);
    if (edited->modified != kMaxTimestamp)
        return edited;
    edited->modified = replaced != nullptr ? replaced->modified : kMinTimestamp;
    edited->ahead = replaced != nullptr ? replaced->ahead : AheadSlot();
    edited->Stamp(now);
    return edited;
}

/// Whether a row deletes the entry it names. One without a title does so only where it took the title
/// away: the row that an export wrote for an entry without one changes nothing.
bool Deletes(const Entry& row, const Entry& entry) {
    return row.IsMarker() || (row.title.empty() && !entry.title.empty());
}

}  // namespace

MergeDraft EntryMerger::PlanImport(const EntryStore& local, const EntryStore& incoming,
                                   std::optional<Timestamp> since) const {
    const Timestamp now = time_.Now();
    MergeDraft draft{.entries = local.entries, .markers = local.markers};
    IdTable ids(local.entries.size() + local.markers.size() + incoming.entries.size());
    ids.Index(local.entries, &IdTable::Slot::local);
    ids.Index(local.markers, &IdTable::Slot::marker);
    std::vector verdicts(local.entries.size(), Verdict::Missing);

    const std::vector<IdTable::Slot*> slots = ids.SlotsOf(incoming.entries);
    for (std::size_t i = 0; i < incoming.entries.size(); ++i) {
        const EntryPtr& entry = incoming.entries[i];
        IdTable::Slot* const slot = slots[i];
        const bool owns_id = slot != nullptr && !std::exchange(slot->named, true);
        if (!owns_id || slot->local == IdTable::kNowhere) {
            if (entry->title.empty())
                continue;
            if (!owns_id) {
                EntryPtr added = DeepCopy(*entry);
                added->AssignNewId();
                added->modified = now;
                draft.entries.push_back(std::move(added));
                ++draft.stats.added;
            } else {
                const Entry* marker =
                    slot->marker != IdTable::kNowhere ? draft.markers[slot->marker].get() : nullptr;
                draft.Add(*slot, TakeOver(*entry, marker, now));
            }
            continue;
        }

        EntryPtr& mine = draft.entries[slot->local];
        const bool deletes = Deletes(*entry, *mine);
        verdicts[slot->local] = deletes ? Verdict::Deleted : Verdict::Present;
        if (!deletes && mine->modified < entry->modified && !EntriesEqual(*mine, *entry)) {
            mine = TakeOver(*entry, mine.get(), now);
            ++draft.stats.updated;
        }
    }

    for (std::size_t i = verdicts.size(); i-- > 0;) {
        if (verdicts[i] == Verdict::Present)
            continue;
        const Entry& entry = *local.entries[i];
        if (verdicts[i] == Verdict::Missing) {
            // Local entries that repeat an identifier are not missing when the first of them is not.
            if (!entry.id.empty() && ids.At(entry.id).named)
                continue;
            if (since && entry.modified > *since) {
                ++draft.stats.kept_local;
                continue;
            }
        }
        draft.removed.push_back(std::exchange(draft.entries[i], nullptr));
        if (!entry.id.empty())
            draft.markers.push_back(MarkerFor(entry, now));
        ++draft.stats.removed;
    }
    draft.now = now;
    return draft;
}

}  // namespace keyfold
