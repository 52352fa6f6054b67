#pragma once

#include <optional>

#include "vault/entry_store.h"
#include "vault/file_log.h"
#include "vault/network_time.h"

namespace keyfold {

struct MergeStats {
    int added = 0;
    int updated = 0;
    int removed = 0;
    /// Entries that the incoming store lacks and that stayed all the same.
    int kept_local = 0;

    void Reset() { *this = {}; }

    bool operator==(const MergeStats&) const = default;
};

/// Brings the entries of a remote copy or a workbook into the local store, by identifier.
///
/// A merge changes only the store's list, never an entry, so a plain copy of the list is enough to undo it.
class EntryMerger {
public:
    EntryMerger(const std::filesystem::path& data_folder, const NetworkTime& time, FileLog& log);

    /// Adds the unknown entries, and replaces known ones by newer versions that differ. Removes those whose
    /// incoming version has no title, and those that `incoming` lacks unless they changed after `since`.
    ///
    /// What is removed goes to the backup file first. If that fails, nothing changes and the result is false.
    [[nodiscard]] bool Merge(EntryStore& local, const EntryStore& incoming,
                             std::optional<Timestamp> since = std::nullopt);

    /// Like `Merge`, but removes nothing, and so cannot fail.
    void MergeKeepingLocal(EntryStore& local, const EntryStore& incoming);

    /// The counts of the latest merge.
    [[nodiscard]] const MergeStats& Stats() const { return stats_; }

    /// Holds, as plain JSON, the entries removed by the latest merge that removed any.
    [[nodiscard]] const std::filesystem::path& BackupPath() const { return backup_file_; }

    /// Replaces what that file holds. False when it cannot be written.
    [[nodiscard]] bool WriteBackup(const EntryList& removed);

private:
    std::filesystem::path backup_file_;
    const NetworkTime& time_;
    FileLog& log_;
    MergeStats stats_;
};

/// Whether `b` has fewer than half as many entries as `a`. Null counts as empty.
[[nodiscard]] bool IsLessThanHalf(const EntryStore* a, const EntryStore* b);

/// Sorts by title. Null is ignored.
void SortEntries(EntryStore* store);

[[nodiscard]] inline std::string NullToEmpty(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace keyfold
