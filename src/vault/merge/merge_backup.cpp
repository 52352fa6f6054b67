#include "vault/merge/merge_backup.h"

#include <algorithm>

#include "platform/files.h"
#include "sealing/compression_util.h"
#include "vault/format/vault_json.h"
#include "vault/merge/entry_versions.h"

namespace keyfold {
namespace {

constexpr std::string_view kUnreadableStem = "merge-removed-unreadable";
/// As much as the largest vault holds, which is the most that one merge removes. A larger backup is damaged.
constexpr std::size_t kLargestBackup = CompressionUtil::kSizeLimit;
// In the vault's own steps: at nanoseconds, the earliest time that it stores would overflow.
constexpr Ticks kKeptFor = std::chrono::days(30);
/// A clock that is set a year ahead makes everything look old, and it may be put right again: the latest that
/// merges removed stay, whatever it says.
constexpr std::size_t kAlwaysKept = 1'000;

}  // namespace

MergeBackup::MergeBackup(const std::filesystem::path& data_folder, FileLog& log)
    : file_(data_folder / kFileName), log_(log) {}

bool MergeBackup::Add(const EntryList& removed, Timestamp now) {
    // Each write reads what the one before left.
    const std::lock_guard lock(*writing_);
    std::vector<VaultJson::RemovedEntry> kept;
    std::string failure;
    try {
        // A pipe or a device, too, fails the read rather than pass for a missing backup.
        std::optional earlier = VaultJson::ReadRemovedEntries(AsText(Files::Read(file_, kLargestBackup)));
        if (earlier)
            kept = std::move(*earlier);
        else
            failure = file_.string() + " is damaged";
    } catch (const std::filesystem::filesystem_error& error) {
        // A folder in its place is no backup that went wrong, and it stays where it was put.
        if (error.code() == std::errc::is_a_directory) {
            log_.Write(std::string("The merge backup was not read: ") + error.what());
            return false;
        }
        if (error.code() != std::errc::no_such_file_or_directory)
            failure = error.what();
    }
    if (!failure.empty()) {
        log_.Write("The merge backup was not read: " + failure);
        // What it holds may be all that is left of an entry, so it is not written over.
        if (!KeepAside())
            return false;
    }
    // The file holds them in the order in which they went.
    const auto latest = kept.end() - static_cast<std::ptrdiff_t>(std::min(kept.size(), kAlwaysKept));
    kept.erase(
        std::remove_if(kept.begin(), latest,
                       [&](const VaultJson::RemovedEntry& item) { return item.removed + kKeptFor < now; }),
        latest);
    for (const EntryPtr& entry : removed)
        kept.push_back({.removed = now, .entry = *entry});

    try {
        Files::RemoveLeftovers(file_);
        Files::WriteAtomically(file_, AsBytes(VaultJson::Write(kept)));
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("The merge backup was not written: ") + error.what());
        return false;
    }
    log_.Write("Merge backup written, entries: " + std::to_string(removed.size()) + " of " +
               std::to_string(kept.size()));
    return true;
}

bool MergeBackup::KeepOneVersionEach(EntryStore& store, Timestamp now) {
    std::size_t let_go = 0;
    const bool kept_one = keyfold::KeepOneVersionEach(store, [&](const EntryList& lost) {
        let_go = lost.size();
        return Add(lost, now);
    });
    if (!kept_one)
        log_.Write("Versions that share an identifier are all kept, for the merge backup failed");
    else if (let_go > 0)
        log_.Write("Versions let go for a later one with their identifier: " + std::to_string(let_go));
    return kept_one;
}

bool MergeBackup::KeepAside() {
    std::filesystem::path aside = file_.parent_path() / (std::string(kUnreadableStem) + ".json");
    std::error_code error;
    for (int serial = 2; std::filesystem::exists(aside, error); ++serial)
        aside.replace_filename(std::string(kUnreadableStem) + "-" + std::to_string(serial) + ".json");
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log_.Write("The merge backup that did not read could not be kept aside: " + error.message());
        return false;
    }
    log_.Write("Kept the merge backup that did not read as " + aside.filename().string());
    return true;
}

}  // namespace keyfold
