/*
 * Decides by name which files in the data folder are the program's own, and confines the clean-up
 * after interrupted writes to those.
 */
#include "vault/local/data_folder.h"

#include "platform/files.h"
#include "platform/preference_store.h"
#include "platform/product.h"
#include "vault/local/backups.h"
#include "vault/merge/merge_backup.h"
#include "vault/remote/owed_upload.h"

namespace keyfold::DataFolder {

// A new kind of file kept in the folder has to be named here too, or RemoveLeftovers will not take
// it for one of the program's own.
bool IsOwnFile(std::string_view name) {
    return name == Product::kVaultFileName || name == OwedUpload::kFileName ||
           name == PreferenceStore::kFileName || name == MergeBackup::kFileName ||
           Backups::IsBackupName(name);
}

bool Create(const std::filesystem::path& folder) {
    try {
        Files::CreateFolder(folder);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

void RemoveLeftovers(const std::filesystem::path& folder) {
    // What else is here may be the user's, whatever it is called.
    Files::RemoveLeftoversIn(folder, IsOwnFile);
}

}  // namespace keyfold::DataFolder
