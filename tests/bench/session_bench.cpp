// What cannot be seen from outside the program: the same app in this process, on the virtual clock, drawing
// into a real window under Xvfb.
#include <algorithm>
#include <span>
#include <thread>

#include <QGuiApplication>
#include <QTest>
#include <unistd.h>

#include "app/process.h"
#include "screens/entries/entry_list_screen.h"
#include "tests/app/device.h"
#include "tests/app/x_session.h"
#include "tests/bench/bench.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"

namespace keyfold {
namespace {

constexpr Duration kFrame = Duration(1s) / 60;
constexpr double kFrameMilliseconds = 1000.0 / 60;
constexpr int kEntries = 10'000;
/// Longer than a transition.
constexpr int kTransitionFrames = 40;
constexpr int kRuns = 5;
constexpr int kRounds = 100;
/// The first rounds fill the allocator's pools and the caches, in steps, for a dozen rounds or so: that is
/// not growth, and a leak shows only once they are full.
constexpr int kWarmUpRounds = 20;
/// Memory swings with what the allocator happens to keep, so spans of rounds are compared.
constexpr int kSpan = 10;

class SessionRig {
public:
    SessionRig() {
        device_.FirstRun();
        device_->vault.state.Entries()->entries = SampleEntries(kEntries);
        device_.GetScheduler().Await(device_->vault.local.SaveAsync());
        device_.Restart();
        device_.Unlock();
    }

    /// From the end of the typing pause until the result is drawn.
    double Search(const QString& before, const QString& query) {
        device_.Search(before);
        const Titles listed = device_.ListedTitles();
        device_.Ui().PressKey(Qt::Key_A, Qt::ControlModifier);
        device_.Ui().Type(query);
        device_.Ui().Render();
        const double milliseconds = Draw(EntryListScreen::kSearchDelay);
        if (device_.ListedTitles().empty() || device_.ListedTitles() == listed)
            throw std::runtime_error("the search has found nothing new");
        return milliseconds;
    }

    /// The longest frame from the click that leaves a changed entry until it is saved and the list is back.
    double Save() {
        device_.Search({});
        OpenFirstEntry();
        device_.Fill("titleInput", NextTitle());
        const Bytes before = ReadBytes(device_->vault.file.Path());
        const double longest = LongestFrame([&] { Click(device_.Ui().Find("editorBackButton")); });
        if (ReadBytes(device_->vault.file.Path()) == before)
            throw std::runtime_error("nothing has been saved");
        return longest;
    }

    /// From the last letter of the password, just after a start, until the list has come in.
    double Enter() {
        device_.Restart();
        device_.WaitFor("passwordInput");
        const QString password = World::kAppPassword;
        device_.Ui().Type(password.chopped(1));
        const double fading = LongestFrame([&] { device_.Ui().Type(password.right(1)); });
        const double longest = std::max(fading, LongestFrame([] {}));
        device_.WaitFor("entryList");
        return longest;
    }

    double OpenEditor() {
        device_.Search({});
        const double longest = LongestFrame([&] { Click(device_.Ui().Find("rowEdit", &FirstRow())); });
        device_.LeaveEditor();
        return longest;
    }

    double Scroll() {
        constexpr int kNotches = 10;
        device_.Search({});
        const double longest =
            LongestFrame([&] { device_.Ui().Wheel(device_.Ui().Find("entryListView"), kNotches); });
        device_.Click("scrollToTopButton");
        return longest;
    }

    double Type() {
        device_.Search({});
        OpenFirstEntry();
        device_.Fill("titleInput", {});
        double longest = 0;
        for (const QChar key : NextTitle()) {
            longest = std::max(longest, MillisecondsOf([&] {
                                   device_.Ui().Type(key);
                                   device_.Ui().Render();
                               }));
        }
        device_.LeaveEditor();
        return longest;
    }

    /// By how many MiB all of the last rounds lie above all of the first.
    double Growth() {
        device_.Search({});
        std::vector<double> resident;
        for (int round = -kWarmUpRounds; round < kRounds; ++round) {
            OpenFirstEntry();
            device_.Fill("titleInput", NextTitle());
            device_.LeaveEditor();
            device_.LetItLock();
            device_.Unlock();
            if (round >= 0)
                resident.push_back(ResidentMebibytes(getpid()));
        }
        const std::span rounds(resident);
        return std::ranges::min(rounds.last(kSpan)) - std::ranges::max(rounds.first(kSpan));
    }

private:
    Node& FirstRow() {
        const auto& list = device_.Ui().Find<EntryListScreen>("entryList");
        return device_.Row(QString::fromStdString(list.ShownEntries().front()->title));
    }

    void OpenFirstEntry() { device_.Click("rowEdit", &FirstRow()); }

    QString NextTitle() { return "Account " + QString::number(++edits_); }

    /// Unlike the driver's click, this lets no frame pass.
    void Click(const QQuickItem& item) {
        QTest::mouseClick(&device_->stage.Window(), Qt::LeftButton, {}, device_.Ui().CentreOf(item));
    }

    double Draw(Duration after) {
        return MillisecondsOf([&] {
            device_.Wait(after);
            device_.Ui().Render();
        });
    }

    /// Runs the frames that follow `action` at their real pace, while the workers go on beside them.
    double LongestFrame(const std::function<void()>& action) {
        device_.Ui().Render();
        device_.GetScheduler().SetWaitsForThreads(false);
        double longest = MillisecondsOf(action) + Draw(0s);
        for (int frame = 0; frame < kTransitionFrames || device_->vault.local.IsSaving(); ++frame) {
            const auto next = std::chrono::steady_clock::now() + kFrame;
            longest = std::max(longest, Draw(kFrame));
            std::this_thread::sleep_until(next);
        }
        device_.GetScheduler().SetWaitsForThreads(true);
        return longest;
    }

    World world_;
    Device device_{world_};
    int edits_ = 0;
};

int Run(int argc, char** argv) {
    SessionRig rig;

    Bench bench;
    const auto add = [&](const std::string& name, const std::function<double()>& measure, int frames) {
        bench.Trial(
            name, [&, name, measure] { bench.Record(name, measure()); }, kRuns);
        bench.Value("in process: " + name, name, "ms", AtMost(frames * kFrameMilliseconds));
    };
    add(
        "search and list rebuild, narrowing", [&] { return rig.Search("", "7"); }, 2);
    add(
        "search and list rebuild, widening", [&] { return rig.Search("no entry holds this", "e"); }, 2);
    add(
        "longest frame while a save runs", [&] { return rig.Save(); }, 2);
    add(
        "longest frame while the editor opens", [&] { return rig.OpenEditor(); }, 2);
    add(
        "longest frame while the list scrolls", [&] { return rig.Scroll(); }, 1);
    add(
        "longest from a key to its letter", [&] { return rig.Type(); }, 1);
    // The rows are made at a moment when nothing moves, and a tenth of a second still feels instant.
    add(
        "longest pause from the password to the list", [&] { return rig.Enter(); }, 6);

    bench.Trial(
        "rounds", [&] { bench.Record("growth", rig.Growth()); }, 1);
    bench.Value("in process: growth over 100 edits, locks and unlocks", "growth", "MiB", AtMost(0));
    return bench.Run(argc, argv);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    keyfold::Process::Prepare();
    keyfold::XSession session;
    qputenv("DISPLAY", session.StartDisplay().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_RUNTIME_DIR", session.installation.home.Path().c_str());
    const QGuiApplication application(argc, argv);
    return keyfold::Run(argc, argv);
}
