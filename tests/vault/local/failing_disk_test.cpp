// The linker sends this program's file operations through the wrappers at the end of this file.

#include <cerrno>

#include <gmock/gmock.h>
#include <sys/types.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

/// While it lives, lists this thread's file operations and fails the one at `failing_index`.
class FailingDisk {
public:
    // The default index is never reached, so such a disk lists the operations without failing one.
    explicit FailingDisk(std::size_t failing_index = SIZE_MAX) : failing_index_(failing_index) {
        current = this;
    }
    ~FailingDisk() { current = nullptr; }

    // Asked by the wrappers before each operation. True means that the wrapper returns -1 and does
    // not make the real call.
    static bool Fails(const char* operation) {
        if (current == nullptr)
            return false;
        current->operations.emplace_back(operation);
        // The operation is already in the list, so its index is the size less one: with
        // `failing_index` 0 the first operation fails.
        if (current->operations.size() - 1 != current->failing_index_)
            return false;
        // The code under test reads errno after a -1; this one says that the disk is full.
        errno = ENOSPC;
        return true;
    }

    // Per thread, so that work on other threads is neither counted nor failed and cannot shift the
    // indices.
    static inline thread_local FailingDisk* current = nullptr;
    std::vector<std::string> operations;

private:
    std::size_t failing_index_;
};

VaultStores StoresOf(int entries) {
    VaultStores stores = VaultStores::Empty();
    stores.entries.entries = SampleEntries(entries);
    return stores;
}

TEST(FailingDiskTest, ContentIsFlushedBeforeItReplacesTheVaultAndTheFolderAfterwards) {
    VaultRig rig;
    const FailingDisk disk;
    ASSERT_EQ(rig->file.WriteFile(AsBytes("blob")), VaultStatus::Ok);
    // The first fsync puts the content on the disk before the rename gives it the vault's name;
    // otherwise a crash could leave the name with incomplete content. The second flushes the
    // opened folder, so that the rename itself lasts.
    EXPECT_THAT(disk.operations, testing::ElementsAre("mkostemp", "write", "fsync", "close", "rename", "open",
                                                      "fsync", "close"));
}

TEST(FailingDiskTest, WhicheverOperationFailsTheVaultIsTheOldOrTheNew) {
    constexpr int kOld = 20;
    constexpr int kNew = 30;
    // Each round fails the next operation, on a fresh rig. The loop ends once a save finishes with
    // fewer operations than the index, as then nothing was failed.
    for (std::size_t failing = 0;; ++failing) {
        VaultRig rig;
        ASSERT_EQ(rig->file.WriteStores(StoresOf(kOld)), VaultStatus::Ok);

        auto disk = std::make_unique<FailingDisk>(failing);
        const VaultStatus status = rig->file.WriteStores(StoresOf(kNew));
        // The list is copied out and the disk destroyed in the same statement, so that the checks
        // below use the real disk.
        const std::vector<std::string> operations = std::exchange(disk, nullptr)->operations;
        if (operations.size() <= failing)
            break;

        SCOPED_TRACE(operations[failing]);
        // Counts what came before the failed operation, so a rename that itself failed does not
        // count as a replacement.
        const bool replaced = std::count(operations.begin(), operations.begin() + failing, "rename") > 0;
        EXPECT_EQ(ValuesOf(rig.OnDisk().entries.entries), ValuesOf(SampleEntries(replaced ? kNew : kOld)));
        // Only the last one, closing the flushed folder, does not matter.
        EXPECT_EQ(status == VaultStatus::Ok, failing + 1 == operations.size());
        // No temporary file may be left behind, whichever step failed.
        for (const fs::path& file : fs::directory_iterator(rig.DataFolder()))
            EXPECT_THAT(file, testing::AnyOf(rig->file.Path(), rig->log.Path()));
    }
}

TEST(FailingDiskTest, WhicheverOperationFailsSigningOutKeepsItsFileOrItsBackup) {
    for (std::size_t failing = 0;; ++failing) {
        VaultRig rig;
        ASSERT_EQ(rig.Load(), VaultStatus::Ok);
        const fs::path file = rig.DataFolder() / Backups::kSignOutFileName;
        Files::WriteAtomically(file, AsBytes("account"));

        auto disk = std::make_unique<FailingDisk>(failing);
        const VaultStatus status = rig.Await(rig->SignOutAll());
        const std::vector<std::string> operations = std::exchange(disk, nullptr)->operations;
        if (operations.size() <= failing)
            break;

        SCOPED_TRACE(operations[failing]);
        std::vector<fs::path> backups;
        for (const fs::path& other : fs::directory_iterator(rig.DataFolder())) {
            if (other.extension() == ".bak")
                backups.push_back(other);
        }
        const bool kept = fs::exists(file);
        // The status has to match the folder: a file still there is reported as kept, and one that
        // is gone must have left a complete backup.
        EXPECT_EQ(status, kept ? VaultStatus::SignOutFileKept : VaultStatus::Ok);
        if (kept) {
            EXPECT_EQ(ReadText(file), "account");
        } else {
            ASSERT_EQ(backups.size(), 1U);
            EXPECT_EQ(ReadText(backups[0]), "account");
        }
    }
}

TEST(FailingDiskTest, SaveFailsWhenTheUnreadableVaultCannotBeKept) {
    VaultRig rig;
    // A folder cannot be given a second name, so it has to be moved.
    Files::CreateFolder(rig->file.Path());
    ASSERT_EQ(rig.Load(), VaultStatus::LocalLoadFailed);
    {
        // Index 0 fails the move that would set the folder aside.
        const FailingDisk disk(0);
        EXPECT_EQ(rig->file.WriteStores(StoresOf(1)), VaultStatus::SaveFailed);
        EXPECT_EQ(disk.operations.at(0), "renameat2");
        // The save gave up before it made a temporary file, so nothing came near to replacing what
        // could not be kept.
        EXPECT_THAT(disk.operations, testing::Not(testing::Contains("mkostemp")));
    }
    // With the disk working again, the same obstacle is moved away and the save goes through.
    EXPECT_EQ(rig.Save(), VaultStatus::Ok);
}

}  // namespace

// With the linker's --wrap option, calls of `name` arrive at `__wrap_name`, while `__real_name`
// reaches the library. The operation is listed under the function's own name, which is what the
// tests compare with.
#define KEYFOLD_WRAP(Result, name, parameters, arguments)                \
    extern "C" Result __real_##name parameters;                          \
    extern "C" Result __wrap_##name parameters {                         \
        return FailingDisk::Fails(#name) ? -1 : __real_##name arguments; \
    }

KEYFOLD_WRAP(int, open, (const char* path, int flags, mode_t mode), (path, flags, mode))
KEYFOLD_WRAP(int, mkostemp, (char* pattern, int flags), (pattern, flags))
KEYFOLD_WRAP(int, fsync, (int file), (file))
KEYFOLD_WRAP(int, close, (int file), (file))
KEYFOLD_WRAP(int, rename, (const char* from, const char* to), (from, to))
KEYFOLD_WRAP(int, renameat2, (int at, const char* from, int to_at, const char* to, unsigned flags),
             (at, from, to_at, to, flags))

extern "C" ssize_t __real_write(int file, const void* data, size_t size);
/// In small pieces, so that the disk can fill up in the middle of a file.
extern "C" ssize_t __wrap_write(int file, const void* data, size_t size) {
    // A short count is a valid result of write, and the caller has to go on with the rest. 2500
    // bytes make three listed writes, of 1024, 1024 and 452 bytes, and each can be the one that
    // fails.
    constexpr size_t kPiece = 1024;
    if (FailingDisk::Fails("write"))
        return -1;
    return __real_write(file, data, FailingDisk::current != nullptr ? std::min(size, kPiece) : size);
}

}  // namespace keyfold
