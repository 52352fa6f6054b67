#include "vault/entry_merger.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "platform/files.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

constexpr std::string_view kBackupFileName = "merge-removed.json";

/// What the incoming store says about a local entry.
enum class Verdict { Missing, Present, Deleted };

/// The local list with all additions and updates, before anything is removed.
struct Combined {
    EntryList entries;
    /// One for each entry that the local list had.
    std::vector<Verdict> verdicts;
    MergeStats stats;
};

/// An entry keeps its time: stamped on arrival, it would beat an edit that its own device has yet to upload.
/// But a workbook's rows carry the latest possible time, which no later edit could ever beat.
EntryPtr TakeOver(const Entry& incoming, Timestamp now) {
    EntryPtr copy = DeepCopy(incoming);
    if (copy->modified == kMaxTimestamp)
        copy->modified = now;
    return copy;
}

/// The identifiers of both lists, each once, with where the local list first has it and whether the incoming
/// list has named it yet. Open addressing, since a node for each of a hundred thousand entries would scatter
/// them over the memory.
class IdTable {
public:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    struct Slot {
        std::string_view id;
        std::uint32_t hash = 0;
        std::uint32_t local = kNowhere;
        bool named = false;
    };

    /// For up to `count` identifiers, none of them empty.
    explicit IdTable(std::size_t count) : slots_(std::bit_ceil(count + count / 2 + 1)) {}

    /// The slot of `id`, empty where it is new. It stays in place.
    Slot& At(std::string_view id) {
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(id));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id.empty()) {
                slot = {.id = id, .hash = hash};
                return slot;
            }
            if (slot.hash == hash && slot.id == id)
                return slot;
        }
    }

private:
    std::vector<Slot> slots_;
};

Combined Combine(const EntryList& local, const EntryList& incoming, Timestamp now) {
    Combined result{local, std::vector(local.size(), Verdict::Missing)};
    IdTable ids(local.size() + incoming.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i]->id.empty())
            continue;
        IdTable::Slot& slot = ids.At(local[i]->id);
        if (slot.local == IdTable::kNowhere)
            slot.local = static_cast<std::uint32_t>(i);
    }

    for (const EntryPtr& entry : incoming) {
        IdTable::Slot* const slot = entry->id.empty() ? nullptr : &ids.At(entry->id);
        const bool owns_id = slot != nullptr && !std::exchange(slot->named, true);
        if (!owns_id || slot->local == IdTable::kNowhere) {
            if (entry->title.empty())
                continue;
            Entry& added = *result.entries.emplace_back(TakeOver(*entry, now));
            if (!owns_id) {
                added.AssignNewId();
                added.modified = now;
            }
            ++result.stats.added;
            continue;
        }

        EntryPtr& mine = result.entries[slot->local];
        result.verdicts[slot->local] = entry->title.empty() ? Verdict::Deleted : Verdict::Present;
        if (!entry->title.empty() && mine->modified < entry->modified && !EntriesEqual(*mine, *entry)) {
            mine = TakeOver(*entry, now);
            ++result.stats.updated;
        }
    }

    // Local entries that repeat an identifier are not missing when the first of them is not.
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (result.verdicts[i] == Verdict::Missing && !local[i]->id.empty() && ids.At(local[i]->id).named)
            result.verdicts[i] = Verdict::Present;
    }
    return result;
}

std::size_t CountOf(const EntryStore* store) {
    return store != nullptr ? store->entries.size() : 0;
}

}  // namespace

EntryMerger::EntryMerger(const std::filesystem::path& data_folder, const NetworkTime& time, FileLog& log)
    : backup_file_(data_folder / kBackupFileName), time_(time), log_(log) {}

bool EntryMerger::Merge(EntryStore& local, const EntryStore& incoming, std::optional<Timestamp> since) {
    stats_.Reset();
    auto [entries, verdicts, stats] = Combine(local.entries, incoming.entries, time_.Now());

    EntryList removed;
    for (std::size_t i = verdicts.size(); i-- > 0;) {
        if (verdicts[i] == Verdict::Missing && since && entries[i]->modified > *since)
            ++stats.kept_local;
        else if (verdicts[i] != Verdict::Present)
            removed.push_back(std::exchange(entries[i], nullptr));
    }
    if (!removed.empty() && !WriteBackup(removed))
        return false;

    stats.removed = static_cast<int>(std::erase(entries, nullptr));
    stats_ = stats;
    local.entries = std::move(entries);
    return true;
}

void EntryMerger::MergeKeepingLocal(EntryStore& local, const EntryStore& incoming) {
    auto [entries, verdicts, stats] = Combine(local.entries, incoming.entries, time_.Now());
    stats.kept_local =
        static_cast<int>(std::ssize(verdicts) - std::ranges::count(verdicts, Verdict::Present));
    stats_ = stats;
    local.entries = std::move(entries);
}

bool EntryMerger::WriteBackup(const EntryList& removed) {
    try {
        Files::RemoveLeftovers(backup_file_);
        Files::WriteAtomically(backup_file_, AsBytes(VaultJson::Write(removed)));
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("Merge given up, for its backup failed: ") + error.what());
        return false;
    }
    log_.Write("Merge backup written, entries: " + std::to_string(removed.size()));
    return true;
}

bool IsLessThanHalf(const EntryStore* a, const EntryStore* b) {
    return 2 * CountOf(b) < CountOf(a);
}

void SortEntries(EntryStore* store) {
    if (store != nullptr)
        store->SortByTitle();
}

}  // namespace keyfold
