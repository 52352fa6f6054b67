#include "vault/merge_backup.h"

#include <algorithm>

#include "platform/files.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

constexpr std::string_view kFileName = "merge-removed.json";
// In the vault's own steps: at nanoseconds, the earliest time that it stores would overflow.
constexpr Ticks kKeptFor = std::chrono::days(30);
/// A clock that is set a year ahead makes everything look old, and it may be put right again: the latest that
/// merges removed stay, whatever it says.
constexpr std::size_t kAlwaysKept = 1'000;

}  // namespace

MergeBackup::MergeBackup(const std::filesystem::path& data_folder, FileLog& log)
    : file_(data_folder / kFileName), log_(log) {}

bool MergeBackup::Add(const EntryList& removed, Timestamp now) {
    std::vector<VaultJson::RemovedEntry> kept;
    try {
        if (std::filesystem::is_regular_file(file_)) {
            // One that does not read is overwritten: it is a backup of backups, and the new ones matter more.
            std::optional earlier = VaultJson::ReadRemovedEntries(AsText(Files::Read(file_)));
            if (earlier)
                kept = std::move(*earlier);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("The merge backup was not read: ") + error.what());
    }
    // The file holds them in the order in which they went.
    const auto latest = kept.end() - static_cast<std::ptrdiff_t>(std::min(kept.size(), kAlwaysKept));
    kept.erase(std::remove_if(kept.begin(), latest,
                              [&](const VaultJson::RemovedEntry& item) { return item.removed + kKeptFor < now; }),
               latest);
    for (const EntryPtr& entry : removed)
        kept.push_back({.removed = now, .entry = *entry});

    try {
        Files::RemoveLeftovers(file_);
        Files::WriteAtomically(file_, AsBytes(VaultJson::Write(kept)));
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("Merge given up, for its backup failed: ") + error.what());
        return false;
    }
    log_.Write("Merge backup written, entries: " + std::to_string(removed.size()) + " of " +
               std::to_string(kept.size()));
    return true;
}

}  // namespace keyfold
