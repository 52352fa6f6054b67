#include "vault/merge/entry_merger.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "platform/worker.h"
#include "vault/merge/merge_draft.h"

namespace keyfold {
namespace {

/// The versions of entries that a merge has backed up so far.
class BackedUp {
public:
    /// Those of `removed` whose version is not among them.
    [[nodiscard]] EntryList Lacking(const EntryList& removed) const {
        EntryList lacking;
        std::ranges::copy_if(removed, std::back_inserter(lacking),
                             [&](const EntryPtr& entry) { return !Holds(*entry); });
        return lacking;
    }

    void Note(const EntryList& copies) {
        // Each version once, for a store may hold one many times over.
        for (const EntryPtr& copy : copies) {
            if (!Holds(*copy))
                versions_.emplace(copy->id, copy);
        }
    }

private:
    [[nodiscard]] bool Holds(const Entry& entry) const {
        const auto [first, last] = versions_.equal_range(entry.id);
        return std::any_of(first, last, [&](const auto& kept) {
            return kept.second->modified == entry.modified && EntriesEqual(*kept.second, entry);
        });
    }

    std::unordered_multimap<std::string, EntryPtr> versions_;
};

/// What a plan was made against: the objects of both lists in their order, with their times. Whatever else
/// changes the store adds, removes, replaces or moves an object, or stamps one anew; other merges wait.
class Shape {
public:
    explicit Shape(const EntryStore& store) : entry_count_(store.entries.size()) {
        items_.reserve(store.entries.size() + store.markers.size());
        for (const EntryList* list : {&store.entries, &store.markers}) {
            for (const EntryPtr& item : *list)
                items_.emplace_back(item.get(), item->modified);
        }
    }

    bool operator==(const Shape&) const = default;

private:
    std::size_t entry_count_;
    std::vector<std::pair<const Entry*, Timestamp>> items_;
};

}  // namespace

EntryMerger::EntryMerger(Scheduler& scheduler, const std::filesystem::path& data_folder,
                         const NetworkTime& time, FileLog& log)
    : scheduler_(scheduler), backup_(data_folder, log), time_(time), log_(log), merging_(scheduler) {}

Task<bool> EntryMerger::Merge(Target local, EntryStore incoming, std::optional<Timestamp> since) {
    const Planner plan = [this, &incoming, since](const EntryStore& store) {
        return PlanImport(store, incoming, since);
    };
    co_return co_await Land(std::move(local), plan, {}) == MergeOutcome::Merged;
}

Task<MergeOutcome> EntryMerger::MergeCopy(Target local, EntryStore copy, Objects objects, Gate gate) {
    const Planner plan = [this, &copy, objects](const EntryStore& store) {
        return PlanCopy(store, copy, objects);
    };
    co_return co_await Land(std::move(local), plan, std::move(gate));
}

Task<MergeOutcome> EntryMerger::Land(Target local, Planner plan, Gate gate) {
    // One at a time: the backup file is theirs together, and each plans against what the one before left.
    const AsyncMutex::Turn turn = co_await merging_.Lock();
    stats_.Reset();
    BackedUp backed_up;
    std::optional<MergeDraft> draft;
    std::optional<Shape> planned_on;
    for (;;) {
        if (gate)
            co_await gate();
        EntryStore* const store = local();
        if (store == nullptr)
            co_return MergeOutcome::VaultClosed;
        // The user may have changed the store while the backup was written, or a load replaced it.
        if (!draft || Shape(*store) != *planned_on) {
            draft = plan(*store);
            if (draft->refusal)
                co_return *draft->refusal;
        }
        const EntryList unsaved = backed_up.Lacking(draft->removed);
        if (unsaved.empty()) {
            stats_ = draft->stats;
            draft->Commit(*store);
            KeepMarkersBounded(*store, log_);
            co_return MergeOutcome::Merged;
        }
        planned_on.emplace(*store);
        // Copies, for the entries in the store may change while the worker writes them.
        EntryList copies = DeepCopy(unsaved);
        const bool written = co_await RunOnWorker(
            scheduler_,
            [backup = backup_, copies, now = draft->now]() mutable { return backup.Add(copies, now); });
        if (!written) {
            log_.Write("Merge given up, for its backup failed");
            co_return MergeOutcome::BackupFailed;
        }
        backed_up.Note(copies);
    }
}

void KeepMarkersBounded(EntryStore& store, FileLog& log) {
    NoteMarkersLetGo(log, store.TrimMarkers());
}

void NoteMarkersLetGo(FileLog& log, std::size_t count) {
    if (count > 0)
        log.Write("Markers of the oldest deletions let go: " + std::to_string(count));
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
