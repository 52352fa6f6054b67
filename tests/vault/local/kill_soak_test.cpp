#include <array>
#include <csignal>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/support/soak.h"
#include "tests/vault/local/killed_saves.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

/// Starts `save_until_killed` on the rig's data folder, or gives -1. It is a program started afresh: under
/// ThreadSanitizer, a fork of this threaded process may not start threads of its own, as a save does.
pid_t StartSavingUntilKilled(VaultRig& rig, const fs::path& receipts, Duration lifetime) {
    std::string program = KEYFOLD_SAVE_UNTIL_KILLED;
    std::string data_folder = rig.DataFolder().string();
    std::string receipts_file = receipts.string();
    std::string nanoseconds = std::to_string(lifetime.count());
    std::array arguments{program.data(), data_folder.data(), receipts_file.data(), nanoseconds.data(),
                         static_cast<char*>(nullptr)};
    pid_t child = -1;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return -1;
    return child;
}

TEST(KillSoak, ProcessKilledWhileSavingLeavesItsLastSaveOrTheNext) {
    Soak soak(/*brief_rounds=*/40, /*long_rounds=*/1000);
    std::mt19937 random(soak.Seed());
    VaultRig rig;
    const fs::path receipts = rig.folder / "receipts";
    int version = 0;
    ASSERT_EQ(rig->file.WriteStores(KilledSaveVersion(version)), VaultStatus::Ok);

    while (soak.NextRound()) {
        Files::WriteAtomically(receipts, {});
        const Duration lifetime = 1us + Duration(random()) % 30ms;
        const pid_t child = StartSavingUntilKilled(rig, receipts, lifetime);
        ASSERT_GE(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended with status " << status;

        rig.Restart();
        // As the app does before it saves, or the next save keeps the file aside as one it never read.
        ASSERT_EQ(rig.Load(), VaultStatus::Ok);
        const VaultStores found = rig.OnDisk();
        const int confirmed = version + static_cast<int>(fs::file_size(receipts));
        version = found.settings.Current().character_key;
        EXPECT_THAT(version, testing::AnyOf(confirmed, confirmed + 1));
        EXPECT_EQ(ValuesOf(found.entries.entries), ValuesOf(KilledSaveVersion(version).entries.entries));
        EXPECT_EQ(std::distance(fs::directory_iterator(rig.DataFolder()), {}), 1);
    }
}

}  // namespace
}  // namespace keyfold
