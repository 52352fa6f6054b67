// The built program with a large vault, seen from outside: through the X server and the kernel.
#include <ctime>

#include <QCoreApplication>

#include "platform/preference_store.h"
#include "tests/app/world.h"
#include "tests/app/x_session.h"
#include "tests/bench/bench.h"
#include "tests/bench/screen_watch.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "vault/format/vault_format.h"
#include "vault/local/user_preferences.h"

namespace keyfold {
namespace {

constexpr int kEntries = 10'000;
constexpr int kStarts = 15;
/// Longer than any pause between the start and the entry list.
constexpr Duration kStillness = 3s;
// Over 10 s, the limit of 0.3 % of a core leaves the program 30 ms of processor time.
constexpr Duration kIdleTime = 10s;

// Reads the processor-time clock that the kernel keeps for another process, which covers all its
// threads. The clock can't be had once the process is gone, and that is reported as an error.
Duration ProcessorTime(pid_t process) {
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the program has ended");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// One display and one home serve all the trials. Each trial has to close its program with End
// before the next one starts, or the old window would be taken for the new program's first frame.
class ProgramRig {
public:
    ProgramRig() {
        VaultStores vault = VaultStores::Empty();
        vault.settings.Current() = {
            .lock_mode = LockMode::AppPassword, .app_password = World::kAppPassword, .name = World::kAccount};
        vault.entries.entries = SampleEntries(kEntries);
        session_.Install(std::move(vault));
        TestInstallation::Write(session_.installation.paths.config_file, R"({"timeServers": []})");
    }

    [[nodiscard]] double MillisecondsToFirstFrame(const QString& path) {
        // Declared outside the measured work, because the process is killed when its owner goes.
        // Ending it is thus not part of the time.
        std::unique_ptr<QProcess> program;
        const double milliseconds = MillisecondsOf([&] {
            program = session_.Start(path);
            screen_.AwaitPicture();
        });
        End(*program);
        return milliseconds;
    }

    void RecordIdling(Bench& bench, Language language, const std::string& memory_reading) {
        // Stored before the start, so that the program comes up in this language.
        Choose(language);
        const auto program = session_.Start(KEYFOLD_PROGRAM);
        const auto id = static_cast<pid_t>(program->processId());
        Unlock();

        bool repainted = false;
        const Duration before = ProcessorTime(id);
        // Returns early if something is drawn. The share below is therefore taken of the time that
        // really passed, not of `kIdleTime`.
        const double milliseconds = MillisecondsOf([&] { repainted = screen_.AwaitDrawing(kIdleTime); });
        const std::chrono::duration<double, std::milli> used = ProcessorTime(id) - before;
        bench.Record("processor", 100 * used.count() / milliseconds);
        bench.Record("repaints", repainted ? 1 : 0);
        bench.Record(memory_reading, ResidentMebibytes(id));
        End(*program);
    }

private:
    void Choose(Language language) const {
        PreferenceStore store(session_.installation.paths.vault_file.parent_path());
        UserPreferences preferences(store);
        preferences.Load();
        preferences.SetLanguage(language);
    }

    void Unlock() {
        const std::filesystem::path& vault = session_.installation.paths.vault_file;
        // Read before the password is typed, as the proof of unlocking is that the file has
        // changed since.
        const Bytes before = ReadBytes(vault);
        screen_.AwaitPicture();
        session_.FocusWindow();
        // The keys go to whatever has the focus, so they are held back until the window has
        // finished drawing its first view.
        screen_.AwaitStillness(kStillness);
        session_.Xdotool({"type", World::kAppPassword});
        screen_.AwaitStillness(kStillness);
        // Entering the vault saves it.
        if (ReadBytes(vault) == before)
            throw std::runtime_error("the program has not unlocked");
    }

    // Removing the window draws on the screen too. Waiting until that is over leaves the screen
    // black and its drawing events used up, which the next AwaitPicture relies on.
    void End(QProcess& program) {
        constexpr Duration kWindowRemoval = 100ms;
        program.kill();
        program.waitForFinished();
        screen_.AwaitStillness(kWindowRemoval);
    }

    // Has to stand before `screen_`, whose initialiser starts the display through it. On
    // destruction the connection then closes before the X server is stopped.
    XSession session_;
    ScreenWatch screen_{qPrintable(session_.StartDisplay())};
};

int Run(int argc, char** argv) {
    ProgramRig rig;

    Bench bench;
    const auto add_start = [&](const std::string& name, const QString& path) {
        // Name and path are captured by value, since the trial runs in `bench.Run`, long after
        // this call has returned.
        bench.Trial(
            name, [&, name, path] { bench.Record(name, rig.MillisecondsToFirstFrame(path)); }, kStarts);
    };
    add_start("start", KEYFOLD_PROGRAM);
    add_start("empty start", KEYFOLD_EMPTY_WINDOW);
    // A single run, as each one takes at least the two waits for stillness and the idle time: 3 +
    // 3 + 10 s if nothing is drawn while idle.
    bench.Trial(
        "idle in English", [&] { rig.RecordIdling(bench, Language::English, "English"); }, 1);
    bench.Trial(
        "idle in Japanese", [&] { rig.RecordIdling(bench, Language::Japanese, "Japanese"); }, 1);

    bench.Ratio("start to first frame / that of an empty window", "start", "empty start", AtMost(2));
    for (const std::string language : {"English", "Japanese"})
        bench.Value("unlocked and idle: resident memory, in " + language, language, "MiB", AtMost(90));
    bench.Value("unlocked and idle: processor, share of a core", "processor", "%", AtMost(0.3));
    bench.Value("unlocked and idle: repaints", "repaints", "", AtMost(0));
    return bench.Run(argc, argv);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    // A core application is enough here: the windows belong to the programs that the rig starts.
    const QCoreApplication application(argc, argv);
    return keyfold::Run(argc, argv);
}
