#pragma once

#include <functional>
#include <optional>

#include "platform/async_mutex.h"
#include "vault/entry_store.h"
#include "vault/merge/entry_versions.h"
#include "vault/merge/merge_backup.h"
#include "vault/network_time.h"

namespace keyfold {

/// What a merge did to the entries the user sees. Markers count only where they remove an entry.
struct MergeStats {
    int added = 0;
    int updated = 0;
    int removed = 0;
    /// Entries that the incoming store lacks and that stayed all the same.
    int kept_local = 0;
    /// Changes that the user does not see: markers taken in, and later times of entries that stayed alike.
    int unseen = 0;

    void Reset() { *this = {}; }

    bool operator==(const MergeStats&) const = default;
};

/// How the merge of a copy ended. Unless it merged, nothing has changed.
enum class MergeOutcome {
    Merged,
    /// What it would remove could not be backed up.
    BackupFailed,
    /// It would leave more entries than a vault can hold.
    TooManyEntries,
    /// The vault was closed before the merge could land.
    VaultClosed,
};

struct MergeDraft;

/// Brings the entries of a copy on the sync target or of a workbook into the local store, by identifier.
///
/// Whatever a merge removes goes to the backup file first. If that fails, nothing changes and the result is
/// false. An identifier has at most one entry or marker in a store that a merge leaves. Merges land one at a
/// time, in the order of asking.
///
/// A merge plans on the main thread and writes the backup on a worker. If the store has changed meanwhile,
/// the plan is made again against the store as it is then, and what that removes further is backed up in
/// turn: nothing leaves the store that is not in the backup file.
class EntryMerger {
public:
    /// Gives the store to merge into, anew after every wait; null once the vault has been closed.
    using Target = std::function<EntryStore*()>;
    /// What a merge awaits each time before it plans, and so before it lands: a merge that the user did not
    /// start waits for the editor to close.
    using Gate = std::function<Task<>()>;

    /// How a merge changes an entry that it updates.
    enum class Objects {
        /// Puts a new object in its place, so that a copy of the two lists is enough to undo the merge.
        Replaced,
        /// Copies the new members into it, so that a screen that holds it goes on holding the entry. For a
        /// merge that the user did not start.
        Updated,
    };

    EntryMerger(Scheduler& scheduler, const std::filesystem::path& data_folder, const NetworkTime& time,
                FileLog& log);

    /// The workbook's merge, which is the user's word. Adds the unknown entries, also over a marker, and
    /// replaces known ones by newer versions that differ. Deletes those whose incoming version has no title,
    /// and those that `incoming` lacks unless they changed after `since`, leaving markers. Leaves the
    /// markers that are here alone.
    [[nodiscard]] Task<bool> Merge(Target local, EntryStore incoming,
                                   std::optional<Timestamp> since = std::nullopt);

    /// The merge of a copy on the sync target, which may have been written by a device that never saw some
    /// of the entries here: nothing is removed for being absent from it. Of two versions of an entry the
    /// later stays; a marker removes an entry only when it is later than the entry, and stays here when the
    /// entry is not, so that it travels on. Incoming times stay as they are, but for those too far ahead.
    [[nodiscard]] Task<MergeOutcome> MergeCopy(Target local, EntryStore copy, Objects objects,
                                               Gate gate = {});

    /// The counts of the latest merge.
    [[nodiscard]] const MergeStats& Stats() const { return stats_; }

    /// Holds, as plain JSON, the entries that merges removed over the last 30 days, each with the time.
    [[nodiscard]] const std::filesystem::path& BackupPath() const { return backup_.Path(); }
    /// The same file, for what else lets entries go. A copy writes in turn with the merges' own writes.
    [[nodiscard]] const MergeBackup& Backup() const { return backup_; }

private:
    using Planner = std::function<MergeDraft(const EntryStore&)>;

    [[nodiscard]] MergeDraft PlanImport(const EntryStore& local, const EntryStore& incoming,
                                        std::optional<Timestamp> since) const;
    [[nodiscard]] MergeDraft PlanCopy(const EntryStore& local, const EntryStore& copy, Objects objects) const;
    Task<MergeOutcome> Land(Target local, Planner plan, Gate gate);

    Scheduler& scheduler_;
    MergeBackup backup_;
    const NetworkTime& time_;
    FileLog& log_;
    MergeStats stats_;
    AsyncMutex merging_;
};

/// Keeps the markers of `store` within their bound, and logs what went.
void KeepMarkersBounded(EntryStore& store, FileLog& log);
/// Logs that `count` markers of the oldest deletions went, if any did.
void NoteMarkersLetGo(FileLog& log, std::size_t count);

/// Whether `b` has fewer than half as many entries as `a`. Null counts as empty.
[[nodiscard]] bool IsLessThanHalf(const EntryStore* a, const EntryStore* b);

/// Sorts by title. Null is ignored.
void SortEntries(EntryStore* store);

[[nodiscard]] inline std::string NullToEmpty(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace keyfold
