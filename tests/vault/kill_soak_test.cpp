#include <csignal>
#include <ctime>
#include <random>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/support/soak.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

/// Every save differs from the one before, in size too.
VaultStores Version(int version) {
    VaultStores stores = VaultStores::Empty();
    stores.settings.Current().character_key = version;
    stores.entries.entries = SampleEntries(1 + version % 9, version);
    return stores;
}

/// Saves one version after another until the kernel kills the process. `receipts` gets a byte for each.
[[noreturn]] void SaveUntilKilled(VaultFile& file, int version, const fs::path& receipts, Duration lifetime) {
    sigevent kill{};
    kill.sigev_notify = SIGEV_SIGNAL;
    kill.sigev_signo = SIGKILL;
    timer_t timer{};
    const itimerspec when{.it_value = {.tv_nsec = lifetime.count()}};
    if (::timer_create(CLOCK_MONOTONIC, &kill, &timer) == 0 &&
        ::timer_settime(timer, 0, &when, nullptr) == 0) {
        while (file.WriteStores(Version(++version)) == VaultStatus::Ok)
            Files::Append(receipts, AsBytes("."));
    }
    ::_exit(EXIT_FAILURE);
}

TEST(KillSoak, ProcessKilledWhileSavingLeavesItsLastSaveOrTheNext) {
    Soak soak(/*brief_rounds=*/40, /*long_rounds=*/1000);
    std::mt19937 random(soak.Seed());
    VaultRig rig;
    const fs::path receipts = rig.folder / "receipts";
    int version = 0;
    ASSERT_EQ(rig->file.WriteStores(Version(version)), VaultStatus::Ok);

    while (soak.NextRound()) {
        Files::WriteAtomically(receipts, {});
        const Duration lifetime = 1us + Duration(random()) % 30ms;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveUntilKilled(rig->file, version, receipts, lifetime);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        rig.Restart();
        // As the app does before it saves, or the next save keeps the file aside as one it never read.
        ASSERT_EQ(rig.Load(), VaultStatus::Ok);
        const VaultStores found = rig.OnDisk();
        const int confirmed = version + static_cast<int>(fs::file_size(receipts));
        version = found.settings.Current().character_key;
        EXPECT_THAT(version, testing::AnyOf(confirmed, confirmed + 1));
        EXPECT_EQ(ValuesOf(found.entries.entries), ValuesOf(Version(version).entries.entries));
        EXPECT_EQ(std::distance(fs::directory_iterator(rig.DataFolder()), {}), 1);
    }
}

}  // namespace
}  // namespace keyfold
