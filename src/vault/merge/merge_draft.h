#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "vault/merge/entry_merger.h"
#include "vault/merge/id_table.h"

namespace keyfold {

/// The stores of a merge while it is planned: nothing here changes until the backup has been written.
struct MergeDraft {
    EntryList entries;
    EntryList markers;
    /// What the backup is to keep: the entries that go, and the versions that others replace, since this
    /// device cannot tell one that the user had seen replaced from one that lost to a change made elsewhere.
    EntryList removed;
    /// Members to copy into entries that stay in place, from the versions that beat them.
    std::vector<std::pair<EntryPtr, EntryPtr>> updates;
    MergeStats stats;
    /// When it was planned, which is when what it removes goes.
    Timestamp now{};
    /// Why it is not to land, if it is not.
    std::optional<MergeOutcome> refusal;

    /// Removes the local entry of `slot`, leaving `marker`.
    void Remove(IdTable::Slot& slot, EntryPtr marker) {
        removed.push_back(std::exchange(entries[slot.local], nullptr));
        slot.local = IdTable::kNowhere;
        slot.marker = static_cast<std::uint32_t>(markers.size());
        markers.push_back(std::move(marker));
        ++stats.removed;
    }

    void Add(IdTable::Slot& slot, EntryPtr entry) {
        if (slot.marker != IdTable::kNowhere)
            markers[std::exchange(slot.marker, IdTable::kNowhere)] = nullptr;
        slot.local = static_cast<std::uint32_t>(entries.size());
        entries.push_back(std::move(entry));
        ++stats.added;
    }

    void Commit(EntryStore& store) {
        std::erase(entries, nullptr);
        std::erase(markers, nullptr);
        for (auto& [target, source] : updates)
            *target = std::move(*source);
        store.entries = std::move(entries);
        store.markers = std::move(markers);
    }
};

}  // namespace keyfold
