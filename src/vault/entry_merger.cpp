#include "vault/entry_merger.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/files.h"
#include "sealing/compression_util.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

constexpr std::string_view kBackupFileName = "merge-removed.json";
/// As much as the largest vault holds, which is the most that one merge removes. A larger backup is damaged.
constexpr std::size_t kLargestBackup = CompressionUtil::kSizeLimit;
// In the vault's own steps: at nanoseconds, the earliest time that it stores would overflow.
constexpr Ticks kBackupKeptFor = std::chrono::days(30);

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

/// Whether version `a` of an entry or its marker wins over version `b`: the later wins, and at equal times
/// an entry wins over a marker.
bool Beats(const Entry& a, const Entry& b) {
    if (a.modified != b.modified)
        return a.modified > b.modified;
    if (a.IsMarker() != b.IsMarker())
        return !a.IsMarker();
    return ContentBeats(a, b);
}

/// The same on every device: an entry that came without an identifier of its own must not be added anew by
/// each device that reads it.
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

/// The identifiers of the stores in a merge, each once, with where the local lists first have it and
/// whether the incoming list has named it yet. Open addressing, since a node for each of a hundred thousand
/// entries would scatter them over the memory.
class IdTable {
public:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    struct Slot {
        std::string_view id;
        std::uint32_t hash = 0;
        std::uint32_t local = kNowhere;
        std::uint32_t marker = kNowhere;
        bool named = false;
    };

    /// For up to `count` identifiers, none of them empty.
    explicit IdTable(std::size_t count) : slots_(std::bit_ceil(count + count / 2 + 1)) {}

    /// The slot of `id`, empty where it is new. It stays in place, and keeps a view of `id`.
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

    /// Where each list first has an identifier.
    void Index(const EntryList& entries, std::uint32_t Slot::*place) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == nullptr || entries[i]->id.empty())
                continue;
            Slot& slot = At(entries[i]->id);
            if (slot.*place == kNowhere)
                slot.*place = static_cast<std::uint32_t>(i);
        }
    }

private:
    std::vector<Slot> slots_;
};

/// The stores of a merge while it is planned: nothing here changes until the backup has been written.
struct Draft {
    EntryList entries;
    EntryList markers;
    EntryList removed;
    /// Members to copy into entries that stay in place, from the versions that beat them.
    std::vector<std::pair<EntryPtr, EntryPtr>> updates;
    MergeStats stats;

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

Timestamp NotFarAhead(Timestamp time, Timestamp now) {
    return time > now + EntryMerger::kMostAhead ? now : time;
}

}  // namespace

EntryMerger::EntryMerger(const std::filesystem::path& data_folder, const NetworkTime& time, FileLog& log)
    : backup_file_(data_folder / kBackupFileName), time_(time), log_(log) {}

bool EntryMerger::Merge(EntryStore& local, const EntryStore& incoming, std::optional<Timestamp> since) {
    stats_.Reset();
    const Timestamp now = time_.Now();
    Draft draft{.entries = local.entries, .markers = local.markers};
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
    if (!draft.removed.empty() && !WriteBackup(draft.removed))
        return false;
    stats_ = draft.stats;
    draft.Commit(local);
    return true;
}

MergeOutcome EntryMerger::MergeCopy(EntryStore& local, const EntryStore& copy, Objects objects) {
    stats_.Reset();
    const Timestamp now = time_.Now();
    Draft draft{.entries = local.entries, .markers = local.markers};
    IdTable ids(local.entries.size() + local.markers.size() +
                2 * (copy.entries.size() + copy.markers.size()));
    ids.Index(local.entries, &IdTable::Slot::local);
    ids.Index(local.markers, &IdTable::Slot::marker);
    // The table keeps views of the identifiers, so the derived ones must stay where they are.
    std::vector<std::string> derived_ids;
    derived_ids.reserve(copy.entries.size());

    for (const EntryList* list : {&copy.entries, &copy.markers}) {
        for (const EntryPtr& item : *list) {
            IdTable::Slot* slot = item->id.empty() ? nullptr : &ids.At(item->id);
            if (slot == nullptr || std::exchange(slot->named, true)) {
                if (item->IsMarker())
                    continue;
                slot = &ids.At(derived_ids.emplace_back(DerivedId(*item)));
                slot->named = true;
            }
            // Most of a copy is what this device holds already, so an entry is copied only once it is taken.
            const Timestamp their_time = NotFarAhead(item->modified, now);
            const auto beats = [&](const Entry& mine) {
                if (their_time == item->modified)
                    return Beats(*item, mine);
                Entry moved = *item;
                moved.modified = their_time;
                return Beats(moved, mine);
            };
            const auto take = [&] {
                EntryPtr copy = DeepCopy(*item);
                copy->id = slot->id;
                copy->modified = their_time;
                return copy;
            };

            if (slot->local != IdTable::kNowhere) {
                EntryPtr& mine = draft.entries[slot->local];
                if (!beats(*mine))
                    continue;
                EntryPtr incoming = take();
                if (incoming->IsMarker()) {
                    draft.Remove(*slot, std::move(incoming));
                    continue;
                }
                ++(EntriesEqual(*mine, *incoming) ? draft.stats.unseen : draft.stats.updated);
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

    const auto held = static_cast<std::size_t>(
        std::ranges::count_if(draft.entries, [](const EntryPtr& entry) { return entry != nullptr; }));
    if (held > VaultJson::kMostEntries) {
        log_.Write("Merge given up, for it would leave " + std::to_string(held) + " entries");
        return MergeOutcome::TooManyEntries;
    }
    if (!draft.removed.empty() && !WriteBackup(draft.removed))
        return MergeOutcome::BackupFailed;
    stats_ = draft.stats;
    draft.Commit(local);
    if (const std::size_t dropped = local.TrimMarkers(); dropped > 0)
        log_.Write("Markers of the oldest deletions let go: " + std::to_string(dropped));
    return MergeOutcome::Merged;
}

void SettleLoaded(EntryStore& store, Timestamp now) {
    for (const EntryList* list : {&store.entries, &store.markers}) {
        for (const EntryPtr& entry : *list) {
            entry->modified = NotFarAhead(entry->modified, now);
            if (entry->id.empty())
                entry->id = DerivedId(*entry);
        }
    }
}

bool EntryMerger::WriteBackup(const EntryList& removed) {
    const Timestamp now = time_.Now();
    std::vector<VaultJson::RemovedEntry> kept;
    try {
        if (std::filesystem::is_regular_file(backup_file_)) {
            // One that does not read is overwritten: it is a backup of backups, and the new ones matter more.
            std::optional earlier =
                VaultJson::ReadRemovedEntries(AsText(Files::Read(backup_file_, kLargestBackup)));
            if (earlier)
                kept = std::move(*earlier);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("The merge backup was not read: ") + error.what());
    }
    std::erase_if(kept,
                  [&](const VaultJson::RemovedEntry& item) { return item.removed + kBackupKeptFor < now; });
    for (const EntryPtr& entry : removed)
        kept.push_back({.removed = now, .entry = *entry});

    try {
        Files::RemoveLeftovers(backup_file_);
        Files::WriteAtomically(backup_file_, AsBytes(VaultJson::Write(kept)));
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("Merge given up, for its backup failed: ") + error.what());
        return false;
    }
    log_.Write("Merge backup written, entries: " + std::to_string(removed.size()) + " of " +
               std::to_string(kept.size()));
    return true;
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

bool IsLessThanHalf(const EntryStore* a, const EntryStore* b) {
    const auto count = [](const EntryStore* store) { return store != nullptr ? store->entries.size() : 0; };
    return 2 * count(b) < count(a);
}

void SortEntries(EntryStore* store) {
    if (store != nullptr)
        store->SortByTitle();
}

}  // namespace keyfold
