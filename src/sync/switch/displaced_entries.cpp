#include "sync/switch/displaced_entries.h"

#include <algorithm>
#include <unordered_map>

namespace keyfold {

EntryList EntriesOnlyIn(const EntryStore& copy, const EntryStore& local) {
    std::unordered_multimap<std::string_view, const Entry*> known;
    for (const EntryPtr& entry : local.entries)
        known.emplace(entry->id, entry.get());

    EntryList found;
    std::ranges::copy_if(copy.entries, std::back_inserter(found), [&](const EntryPtr& theirs) {
        const auto [first, last] = known.equal_range(theirs->id);
        return std::none_of(first, last, [&](const auto& mine) {
            return mine.second->modified > theirs->modified || EntriesEqual(*mine.second, *theirs);
        });
    });
    return found;
}

bool BackUpDisplacedEntries(VaultServices& vault, const EntryStore& copy) {
    const EntryStore& local = *vault.state.Entries();
    vault.log.Write("Not merged: " + std::to_string(local.entries.size()) + " entries here, " +
                    std::to_string(copy.entries.size()) + " in the copy");
    const EntryList displaced = EntriesOnlyIn(copy, local);
    return displaced.empty() || vault.merger.WriteBackup(displaced);
}

}  // namespace keyfold
