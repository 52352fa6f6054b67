#pragma once

#include "vault/file_log.h"
#include "vault/format/vault_format.h"
#include "vault/owed_upload.h"

namespace keyfold {

/// The vault on disk. Its operations block, so they belong on a worker, one at a time; `LocalVault` sees to
/// that. None throws.
class VaultFile {
public:
    VaultFile(const Clock& clock, const std::filesystem::path& data_folder, SealedBlob& sealer, FileLog& log);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }
    /// Beside the vault: what this device owes its sync target.
    [[nodiscard]] std::filesystem::path OwedPath() const { return file_.parent_path() / "upload-owed.json"; }

    /// Blocks, and never throws: a record that could not be written is logged, and gives false. The next
    /// read of the copy finds out again what is owed.
    bool WriteOwed(const OwedUpload& owed);

    /// Creates the folder, with any missing parent. False when that fails.
    static bool EnsureDirectory(const std::filesystem::path& folder);

    /// Creates the data folder, fetches a vault left in the older one, and removes what writes of the vault
    /// and of the owed record left behind when their process was killed. Before any of those writes.
    void Prepare();

    [[nodiscard]] bool IsMissing() const;

    /// The file's bytes, after writing `if_missing` when there is no file; or `LocalLoadFailed`.
    [[nodiscard]] VaultBlobResult ReadOrCreate(VaultStores if_missing = VaultStores::Empty());

    /// The stores in the file, or nothing. A file that cannot be read may be the only copy, so it is then
    /// kept under another name before the next write.
    [[nodiscard]] std::optional<VaultStores> ReadStores(VaultStores if_missing = VaultStores::Empty());

    /// Replaces the file whole or not at all: `Ok` or `SaveFailed`.
    [[nodiscard]] VaultStatus WriteFile(ByteView blob);
    [[nodiscard]] VaultStatus WriteStores(VaultStores stores);

private:
    void MigrateOlderFolder();
    void KeepAside();

    const Clock& clock_;
    const std::filesystem::path file_;
    SealedBlob& sealer_;
    FileLog& log_;
    /// A later read that succeeds does not clear it: the empty stand-in may still be what gets saved.
    bool unreadable_ = false;
};

}  // namespace keyfold
