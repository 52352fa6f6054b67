#include "vault/merge_backup.h"

#include "platform/files.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

constexpr std::string_view kFileName = "merge-removed.json";
// In the vault's own steps: at nanoseconds, the earliest time that it stores would overflow.
constexpr Ticks kKeptFor = std::chrono::days(30);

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
    std::erase_if(kept, [&](const VaultJson::RemovedEntry& item) { return item.removed + kKeptFor < now; });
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
