#include "vault/local/backups.h"

#include <algorithm>

#include "platform/files.h"
#include "vault/format/vault_format.h"
#include "vault/timestamp.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
namespace chrono = std::chrono;

constexpr std::string_view kPrefix = "backup-";
constexpr std::string_view kExtension = ".bak";
constexpr const char* kTimePattern = "%Y%m%d-%H%M%S";
constexpr std::ptrdiff_t kBackupsKept = 5;
constexpr chrono::days kLongestAge(30);
/// A clock that is set a year ahead makes every backup look old, and it may be put right again: the newest,
/// the copy that the latest sign-out made, stays whatever it says.
constexpr std::ptrdiff_t kAlwaysKept = 1;

chrono::sys_seconds TimeOf(const fs::path& backup) {
    if (const auto named = ParseLocalTime(backup.stem().string().substr(kPrefix.size()), kTimePattern))
        return *named;
    return chrono::floor<chrono::seconds>(chrono::file_clock::to_sys(fs::last_write_time(backup)));
}

}  // namespace

Backups::Backups(const Clock& clock, fs::path data_folder, FileLog& log)
    : clock_(clock), folder_(std::move(data_folder)), log_(log) {}

bool Backups::IsBackupName(std::string_view name) {
    return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

bool Backups::BackupFile(const fs::path& file) {
    const std::string stem = std::string(kPrefix) + FormatLocalTime(clock_.Wall(), kTimePattern);
    const fs::path backup = (folder_ / stem).concat(kExtension);
    try {
        Files::WriteAtomically(backup, Files::Read(file, VaultFormat::kLargestBlob));
    } catch (const fs::filesystem_error& error) {
        log_.Write(std::string("Backup failed: ") + error.what());
        return false;
    }
    try {
        // A clock that was put back names the new backup before older ones; it is the newest all the same.
        std::vector<fs::path> others = List();
        std::erase(others, backup);
        for (std::ptrdiff_t i = 0; i < std::ssize(others) - (kBackupsKept - 1); ++i)
            fs::remove(others[i]);
    } catch (const fs::filesystem_error& error) {
        log_.Write(std::string("Old backups were not deleted: ") + error.what());
    }
    return true;
}

void Backups::CleanupBackups() {
    const auto now = chrono::floor<chrono::seconds>(clock_.Wall());
    try {
        const std::vector<fs::path> backups = List();
        for (std::ptrdiff_t i = 0; i < std::ssize(backups) - kAlwaysKept; ++i) {
            if (now - TimeOf(backups[i]) > kLongestAge && fs::remove(backups[i]))
                log_.Write("Deleted the old backup " + backups[i].filename().string());
        }
    } catch (const fs::filesystem_error&) {
        // What is left is tried again at the next start.
    }
}

bool Backups::DeleteDataFile() {
    const fs::path file = folder_ / kSignOutFileName;
    const std::string name = file.filename().string();
    std::error_code error;
    if (!fs::exists(file, error))
        return true;
    // Without its backup, the file may be all that is left of what it holds.
    if (!BackupFile(file)) {
        log_.Write("Kept " + name + ", for its backup was not written");
        return false;
    }
    if (fs::remove(file, error); error) {
        log_.Write("Kept " + name + ", for it could not be deleted: " + error.message());
        return false;
    }
    log_.Write("Deleted " + name);
    return true;
}

std::vector<fs::path> Backups::List() const {
    std::vector<fs::path> backups;
    for (const fs::directory_entry& item : fs::directory_iterator(folder_)) {
        const std::string name = item.path().filename();
        if (name.starts_with(kPrefix) && name.ends_with(kExtension) && item.is_regular_file())
            backups.push_back(item.path());
    }
    std::ranges::sort(backups);
    return backups;
}

}  // namespace keyfold
