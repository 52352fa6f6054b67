#pragma once

#include <functional>

#include "vault/format/vault_format.h"
#include "vault/local/file_log.h"
#include "vault/remote/owed_upload.h"

namespace keyfold {

/// The vault on disk. Its operations block, so they belong on a worker, one at a time; `LocalVault` sees to
/// that. None throws.
///
/// A file that this run has neither written nor read into memory may be the only copy of a vault: before
/// anything is written over it, it is kept aside under a name of its own, which no write touches.
class VaultFile {
public:
    /// What a load takes from the data folder.
    struct Loaded {
        std::optional<VaultStores> stores;
        OwedUpload owed;
        /// When there are no stores: the name under which the file was kept, if it could be kept at once.
        std::optional<std::filesystem::path> kept_as;
        /// When there are no stores: the stage of reading the blob that failed, or `LocalLoadFailed` when the
        /// file itself was not read or put right.
        VaultStatus failure = VaultStatus::Ok;
    };

    VaultFile(const Clock& clock, const std::filesystem::path& data_folder, SealedBlob& sealer, FileLog& log);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }
    /// Beside the vault: what this device owes its sync target.
    [[nodiscard]] std::filesystem::path OwedPath() const {
        return file_.parent_path() / OwedUpload::kFileName;
    }

    /// Blocks, and never throws: a record that could not be written is logged, and gives false. The next
    /// read of the copy finds out again what is owed.
    bool WriteOwed(const OwedUpload& owed);
    /// Nothing owed when there is no record, or when it does not read, which is logged.
    [[nodiscard]] OwedUpload ReadOwed();

    /// Creates the data folder, fetches a vault left in the older one, and removes what writes of the files
    /// that this program keeps in the folder left behind when their process was killed, there and beside
    /// what those files link to. Before any of those writes.
    void Prepare();

    [[nodiscard]] bool IsMissing() const;

    /// The file's bytes, after writing `if_missing` when there is no file; or `LocalLoadFailed`.
    [[nodiscard]] VaultBlobResult ReadOrCreate(VaultStores if_missing = VaultStores::Empty());

    /// The stores in the file, or nothing.
    [[nodiscard]] std::optional<VaultStores> ReadStores(VaultStores if_missing = VaultStores::Empty());

    /// The stores, put right by `settle`, and what is owed. Whatever stops that, an exception too, gives no
    /// stores, and then the file is kept aside at once where it can be.
    [[nodiscard]] Loaded Load(VaultStores if_missing, const std::function<void(VaultStores&)>& settle);
    /// The stores that the latest read gave are in memory now, so that the file may be written over.
    void NoteTakenIn() { replaceable_ = true; }

    /// Replaces the file whole or not at all: `Ok` or `SaveFailed`.
    [[nodiscard]] VaultStatus WriteFile(ByteView blob);
    [[nodiscard]] VaultStatus WriteStores(VaultStores stores);

private:
    enum class Keeping { SecondNameOnly, SecondNameOrMove };

    void MigrateOlderFolder();
    /// The file's stores, or the stage that failed.
    [[nodiscard]] VaultLoadResult ReadAndLoad(VaultStores if_missing);
    /// Gives the file a name of its own beside it, and returns that; a file that has one already keeps it. A
    /// second name leaves it in its place, for a later load to try again; not every file system has those.
    /// Throws.
    std::filesystem::path KeepAside(Keeping keeping);
    /// The name that a start before this one kept the file under, if it is still there.
    [[nodiscard]] std::optional<std::filesystem::path> KeptBefore() const;

    const Clock& clock_;
    const std::filesystem::path file_;
    SealedBlob& sealer_;
    FileLog& log_;
    /// Whether the file is one that this run wrote, or read into memory, or has kept aside. A read that fails
    /// clears it, and one that succeeds does not set it: the stores may yet not be taken in.
    bool replaceable_ = false;
};

}  // namespace keyfold
