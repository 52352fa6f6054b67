#include <utility>

#include "vault/entry_merger.h"
#include "vault/merge_draft.h"

namespace keyfold {
namespace {

/// What the incoming store says about a local entry.
enum class Verdict { Missing, Present, Deleted };

/// An entry keeps its time: stamped on arrival, it would beat an edit that its own device has yet to upload.
/// But a workbook's rows carry the latest possible time, which no later edit could ever beat.
EntryPtr TakeOver(const Entry& incoming, Timestamp now) {
    EntryPtr copy = DeepCopy(incoming);
    if (copy->modified == kMaxTimestamp)
        copy->modified = now;
    return copy;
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

    for (const EntryPtr& entry : incoming.entries) {
        IdTable::Slot* const slot = entry->id.empty() ? nullptr : &ids.At(entry->id);
        const bool owns_id = slot != nullptr && !std::exchange(slot->named, true);
        if (!owns_id || slot->local == IdTable::kNowhere) {
            if (entry->title.empty())
                continue;
            EntryPtr added = TakeOver(*entry, now);
            if (!owns_id) {
                added->AssignNewId();
                added->modified = now;
                draft.entries.push_back(std::move(added));
                ++draft.stats.added;
            } else {
                draft.Add(*slot, std::move(added));
            }
            continue;
        }

        EntryPtr& mine = draft.entries[slot->local];
        verdicts[slot->local] = entry->title.empty() ? Verdict::Deleted : Verdict::Present;
        if (!entry->title.empty() && mine->modified < entry->modified && !EntriesEqual(*mine, *entry)) {
            mine = TakeOver(*entry, now);
            ++draft.stats.updated;
        }
    }

    for (std::size_t i = verdicts.size(); i-- > 0;) {
        const Entry& entry = *local.entries[i];
        // Local entries that repeat an identifier are not missing when the first of them is not.
        const bool named_elsewhere = !entry.id.empty() && ids.At(entry.id).named;
        if (verdicts[i] == Verdict::Present || (verdicts[i] == Verdict::Missing && named_elsewhere))
            continue;
        if (verdicts[i] == Verdict::Missing && since && entry.modified > *since) {
            ++draft.stats.kept_local;
            continue;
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
