// save_until_killed <data folder> <receipts> <lifetime in nanoseconds>
//
// Loads the vault in the data folder under the test tables, as the app does, and then saves one version after
// another until the kernel kills the process, the lifetime after its first save began. The receipts file gets
// a byte for each save that was done. It is a program of its own so that a test of a threaded process can
// start it afresh: ThreadSanitizer does not let a fork of such a process run.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/virtual_scheduler.h"
#include "tests/sealing/test_tables.h"
#include "tests/vault/local/killed_saves.h"
#include "vault/local/vault_file.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

constexpr int kArgumentCount = 4;
constexpr int kUsageExit = 2;

/// Has the kernel send SIGKILL once `lifetime` has passed.
void KillAfter(Duration lifetime) {
    sigevent kill{};
    kill.sigev_notify = SIGEV_SIGNAL;
    kill.sigev_signo = SIGKILL;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(lifetime);
    const itimerspec when{.it_value = {.tv_sec = seconds.count(), .tv_nsec = (lifetime - seconds).count()}};
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &kill, &timer) != 0 || ::timer_settime(timer, 0, &when, nullptr) != 0)
        throw std::runtime_error(std::string("no timer to end the process: ") + std::strerror(errno));
}

/// Ends only by being killed, or by throwing what went wrong.
[[noreturn]] void SaveUntilKilled(const fs::path& data_folder, const fs::path& receipts, Duration lifetime) {
    VirtualClock clock;
    FileLog log(clock, data_folder);
    TestSealedBlob sealer;
    VaultFile file(clock, data_folder, sealer, log);
    const VaultFile::Loaded loaded = file.Load(VaultStores::Empty(), [](VaultStores&) {});
    if (!loaded.stores)
        throw std::runtime_error("the vault did not load; see " + log.Path().string());
    // As the app does once it holds the stores, or the first save keeps the file aside as one it never read.
    file.NoteTakenIn();

    int version = loaded.stores->settings.Current().character_key;
    KillAfter(lifetime);
    while (file.WriteStores(KilledSaveVersion(++version)) == VaultStatus::Ok)
        Files::Append(receipts, AsBytes("."));
    throw std::runtime_error("saving failed; see " + log.Path().string());
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    if (argc != keyfold::kArgumentCount) {
        std::cerr << "Usage: save_until_killed <data folder> <receipts> <lifetime in nanoseconds>\n";
        return keyfold::kUsageExit;
    }
    try {
        keyfold::SaveUntilKilled(argv[1], argv[2], keyfold::Duration(std::stoll(argv[3])));
    } catch (const std::exception& error) {
        std::cerr << "save_until_killed: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
