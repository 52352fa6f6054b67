/*
 * Reads and replaces the vault file, and sees that a vault which could not be read is not lost to
 * the next save. A read goes through ReadOrCreate and VaultFormat::Load; a write builds its blob
 * in WriteStores and replaces the file in WriteFile. The two are tied together by replaceable_: a
 * failed read clears it, and WriteFile then has the existing file kept aside before writing.
 */
#include "vault/local/vault_file.h"

#include <QByteArray>

#include "platform/files.h"
#include "platform/product.h"
#include "vault/format/vault_json.h"
#include "vault/local/data_folder.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

// KeptBefore recognises files kept by earlier starts by this prefix, so changing it would make
// those go unnoticed.
constexpr std::string_view kKeptAsidePrefix = "vault-unreadable-";

/// A link whose target is gone counts: the vault may be on a drive that is not mounted.
bool IsThere(const fs::path& file) {
    return fs::exists(fs::symlink_status(file));
}

}  // namespace

VaultFile::VaultFile(const Clock& clock, const fs::path& data_folder, SealedBlob& sealer, FileLog& log)
    : clock_(clock), file_(data_folder / Product::kVaultFileName), sealer_(sealer), log_(log) {}

void VaultFile::Prepare() {
    const fs::path folder = file_.parent_path();
    if (!DataFolder::Create(folder))
        return;
    MigrateOlderFolder();
    // No other run has the folder.
    DataFolder::RemoveLeftovers(folder);
}

void VaultFile::MigrateOlderFolder() {
    // The older path is the present one with each occurrence of the product's name replaced by its
    // identifier, in folders and file name alike. If the name does not occur, both paths are the
    // same and the test below returns, whether the file exists or not.
    const fs::path older =
        QByteArray(file_.c_str()).replace(QByteArrayView(Product::kName), Product::kIdentifier).toStdString();
    try {
        if (!fs::exists(older) || IsThere(file_))
            return;
        // A copy, unlike a rename, crosses file systems and comes out private.
        Files::CreateAtomically(file_, Files::Read(older, VaultFormat::kLargestBlob));
        // Removed only after the copy is complete. If the copy throws, the older vault stays where
        // it is, and the next start tries again.
        fs::remove(older);
        log_.Write("Moved the vault here from " + older.string());
    } catch (const std::exception& error) {
        log_.Write(std::string("Moving the older vault failed: ") + error.what());
    }
}

bool VaultFile::IsMissing() const {
    std::error_code ignored;
    // Only a definite "not found" counts as missing. A link without its target, or a folder that
    // denies access, gives another type, and so no new vault is created there.
    return fs::symlink_status(file_, ignored).type() == fs::file_type::not_found;
}

VaultBlobResult VaultFile::ReadOrCreate(VaultStores if_missing) {
    try {
        if (!IsMissing() || WriteStores(std::move(if_missing)) == VaultStatus::Ok)
            return {VaultStatus::Ok, Files::Read(file_, VaultFormat::kLargestBlob)};
    } catch (const std::exception& error) {
        log_.Write(std::string("Reading the vault failed: ") + error.what());
    }
    // Reached after an exception and after a failed first write alike. Whatever is at the path
    // from now on is kept aside before it is replaced.
    replaceable_ = false;
    return {VaultStatus::LocalLoadFailed};
}

std::optional<VaultStores> VaultFile::ReadStores(VaultStores if_missing) {
    return ReadAndLoad(std::move(if_missing)).stores;
}

VaultLoadResult VaultFile::ReadAndLoad(VaultStores if_missing) {
    const VaultBlobResult read = ReadOrCreate(std::move(if_missing));
    if (read.status != VaultStatus::Ok)
        return {read.status};
    VaultLoadResult loaded = VaultFormat::Load(read.blob, sealer_);
    if (!loaded.stores) {
        replaceable_ = false;
        log_.Write("Loading the vault failed: " + VaultFormat::Describe(loaded.status, loaded.reason));
    }
    return loaded;
}

VaultFile::Loaded VaultFile::Load(VaultStores if_missing, const std::function<void(VaultStores&)>& settle) {
    Loaded loaded;
    try {
        VaultLoadResult read = ReadAndLoad(std::move(if_missing));
        loaded.stores = std::move(read.stores);
        loaded.failure = read.status;
        if (loaded.stores) {
            settle(*loaded.stores);
            loaded.owed = ReadOwed();
        }
    } catch (const std::exception& error) {
        log_.Write(std::string("Loading the vault failed: ") + error.what());
        // settle may have thrown halfway, so the stores are dropped rather than returned partly
        // put right.
        loaded.stores.reset();
        loaded.failure = VaultStatus::LocalLoadFailed;
    }
    if (loaded.stores || replaceable_ || !IsThere(file_))
        return loaded;
    try {
        // A move is not allowed here: with the file gone from its place, the next load would find
        // none and write `if_missing` there instead of trying the vault again.
        loaded.kept_as = KeepAside(Keeping::SecondNameOnly);
    } catch (const std::exception& error) {
        log_.Write(std::string("The vault that did not load is kept aside before the next save: ") +
                   error.what());
    }
    return loaded;
}

VaultStatus VaultFile::WriteFile(ByteView blob) {
    try {
        // If the file cannot be kept aside, the exception skips the write below, and the unread
        // vault stays in place.
        if (!replaceable_ && IsThere(file_))
            KeepAside(Keeping::SecondNameOrMove);
        Files::WriteAtomically(file_, blob);
        replaceable_ = true;
        return VaultStatus::Ok;
    } catch (const std::exception& error) {
        log_.Write(std::string("Writing the vault failed: ") + error.what());
        return VaultStatus::SaveFailed;
    }
}

VaultStatus VaultFile::WriteStores(VaultStores stores) {
    // Checked before the blob is built, so the file on disk stays as it was. LocalVault counts
    // this status as a failed save, like any other than Ok.
    if (VaultJson::WouldOverfill(stores.entries.entries.size(), 0)) {
        log_.Write("Saving refused: the vault holds " + std::to_string(stores.entries.entries.size()) +
                   " entries, more than it may");
        return VaultStatus::VaultFull;
    }
    const VaultBlobResult built = VaultFormat::BuildSaveBlob(std::move(stores), sealer_);
    if (built.status == VaultStatus::Ok)
        return WriteFile(built.blob);
    log_.Write("Building the vault failed: " + VaultFormat::Describe(built.status, built.reason));
    return VaultStatus::SaveFailed;
}

fs::path VaultFile::KeepAside(Keeping keeping) {
    // Each start that fails on the same file would otherwise give it one more name.
    if (std::optional<fs::path> kept = KeptBefore()) {
        replaceable_ = true;
        log_.Write("The vault that did not load is still kept as " + kept->filename().string());
        return *std::move(kept);
    }
    const std::string stem =
        FormatLocalTime(clock_.Wall(), (std::string(kKeptAsidePrefix) + "%Y%m%d-%H%M%S").c_str());
    fs::path aside = file_.parent_path() / (stem + ".dat");
    // Names have a resolution of one second. If stem.dat is taken, stem-2.dat is tried, then
    // stem-3.dat, each built anew from the stem so that the numbers do not pile up.
    for (int serial = 2; IsThere(aside); ++serial)
        aside.replace_filename(stem + "-" + std::to_string(serial) + ".dat");

    std::error_code link_error;
    // The path is resolved first, so that if the vault is a link, the second name goes to the file
    // it leads to and not to the link. Both names then share one content, so keeping the old vault
    // relies on WriteAtomically putting a new file in place instead of writing into the old one.
    fs::create_hard_link(fs::weakly_canonical(file_), aside, link_error);
    if (link_error && keeping == Keeping::SecondNameOnly)
        throw fs::filesystem_error("cannot give a second name to", file_, aside, link_error);
    // Only WriteFile allows the move, as it puts a new file in the empty place straight away.
    if (link_error)
        Files::Move(file_, aside);
    replaceable_ = true;
    log_.Write("Kept the vault that did not load as " + aside.filename().string());
    return aside;
}

std::optional<fs::path> VaultFile::KeptBefore() const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file_.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // The prefix alone is not enough, since other vaults may have been kept aside earlier. The
        // name has to lead to the very file that is now in the vault's place; once that has been
        // replaced, its kept name no longer matches. A comparison that fails counts as no match,
        // at worst costing one more name.
        if (name.starts_with(kKeptAsidePrefix) && fs::equivalent(entry.path(), file_, error))
            return entry.path();
    }
    return std::nullopt;
}

// A false result does not stop a save: LocalVault still writes the vault, and only forgets what it
// took this record to hold.
bool VaultFile::WriteOwed(const OwedUpload& owed) {
    try {
        owed.Write(OwedPath());
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Write(std::string("What is owed to the sync target was not written: ") + error.what());
        return false;
    }
}

OwedUpload VaultFile::ReadOwed() {
    std::string failure;
    OwedUpload owed = OwedUpload::Read(OwedPath(), failure);
    if (!failure.empty())
        log_.Write("What is owed to the sync target was not read, and counts as nothing: " + failure);
    return owed;
}

}  // namespace keyfold
