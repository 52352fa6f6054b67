#pragma once

#include <vector>

#include "vault/local/file_log.h"

namespace keyfold {

/// The time-stamped copies that signing out leaves in the data folder. Only the sign-out's own step reports a
/// failure; every failure goes to the log.
class Backups {
public:
    /// The file that signing out backs up and deletes. It is not the vault.
    static constexpr std::string_view kSignOutFileName = "account.dat";

    Backups(const Clock& clock, std::filesystem::path data_folder, FileLog& log);

    /// Whether a file of the data folder with that name is a backup.
    [[nodiscard]] static bool IsBackupName(std::string_view name);

    /// Copies `file` to a backup named after the local time, and keeps it and the four newest others. False
    /// when the backup was not written.
    [[nodiscard]] bool BackupFile(const std::filesystem::path& file);

    /// Deletes the backups that are more than 30 days old, but never the newest, whatever the clock says.
    void CleanupBackups();

    /// Backs up and deletes the sign-out file, if there is one; it is deleted only once its backup is
    /// written. False when it is still there.
    [[nodiscard]] bool DeleteDataFile();

private:
    /// Oldest first.
    [[nodiscard]] std::vector<std::filesystem::path> List() const;

    const Clock& clock_;
    std::filesystem::path folder_;
    FileLog& log_;
};

}  // namespace keyfold
