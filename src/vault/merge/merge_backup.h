#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "vault/entry_store.h"
#include "vault/local/file_log.h"

namespace keyfold {

/// The file that keeps, as plain JSON, the entries that merges removed over the last 30 days, each with the
/// time it went. Its operations block, and copies of one backup write it one at a time, from any thread.
class MergeBackup {
public:
    /// Its name in the data folder.
    static constexpr std::string_view kFileName = "merge-removed.json";

    MergeBackup(const std::filesystem::path& data_folder, FileLog& log);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

    /// Adds `removed` at `now`, and lets go of what is older than 30 days but for the latest thousand. One
    /// that does not read is kept aside and begun anew. False when it cannot be written.
    [[nodiscard]] bool Add(const EntryList& removed, Timestamp now);

    /// Leaves one version of each identifier in `store`, as `KeepOneVersionEach` does, once the entries that
    /// go for another version are added here at `now`, as versions that a later one replaced: a file written
    /// by an earlier version may hold two of one entry. False, with `store` as it was, when they cannot be.
    [[nodiscard]] bool KeepOneVersionEach(EntryStore& store, Timestamp now);

private:
    /// Moves a backup that does not read out of the way. False when it cannot.
    bool KeepAside();

    std::filesystem::path file_;
    FileLog& log_;
    std::shared_ptr<std::mutex> writing_ = std::make_shared<std::mutex>();
};

}  // namespace keyfold
