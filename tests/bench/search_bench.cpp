/*
 * Measures how long the entry list takes to show a new search result in a vault of 10,000 entries.
 * The rig builds the real list screen on an offscreen stage and types into its search field. Each
 * run first settles on a starting query, then changes it and times only the step from the end of
 * the typing delay to the drawn list. Time is advanced by the driver, so the delay itself is not
 * waited for.
 */
#include <QGuiApplication>

#include "scene/text_field.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/presentation/presentation.h"
#include "sealing/secure_config.h"
#include "tests/bench/bench.h"
#include "tests/scene/stage_driver.h"
#include "tests/screens/entries/entries_scene.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "uikit/input/input_actions.h"

namespace keyfold {
namespace {

// Two frames at 60 Hz, about 33.3 ms.
constexpr double kTwoFramesMilliseconds = 2 * 1000.0 / 60;
constexpr int kEntries = 10'000;

class SearchRig {
public:
    SearchRig() {
        stage_.Provide(input_);
        stage_.Provide(vault_.Vault());
        stage_.Provide(vault_->state);
        presentation_.localization.BuildIndex();
        presentation_.characters.BuildIndex();
        vault_.Open();
        vault_.Entries() = SampleEntries(kEntries);
        list_ = ui_.Load(kEntriesScene).GetAllInside<EntryListScreen>().front();
        list_->SetActive(true);
        Settle();
    }
    ~SearchRig() {
        // The scene goes before the scheduler is shut down, and `list_` must not be used after
        // this.
        stage_.Clear();
        vault_.scheduler.Shutdown();
    }

    /// The milliseconds from the end of the typing pause until the result is drawn.
    double SearchTime(const QString& before, const QString& query) {
        auto& input = ui_.Find<TextField>("searchInput");
        input.SetText(before);
        // Lets the search for `before` finish, so that none of its work falls into the measured
        // part.
        Settle();
        const EntryList shown_before = list_->ShownEntries();
        input.SetText(query);
        // Draws the changed text in the field beforehand, outside the measurement.
        ui_.Render();
        const double milliseconds = MillisecondsOf([this] {
            ui_.Advance(EntryListScreen::kSearchDelay);
            ui_.Render();
        });
        // Guards against timing a search that never ran. A pair of queries must therefore lead to
        // two different lists, the second of them not empty.
        if (list_->ShownEntries().empty() || list_->ShownEntries() == shown_before)
            throw std::runtime_error("the search has found nothing new");
        return milliseconds;
    }

private:
    void Settle() {
        ui_.Advance(1s);
        ui_.Render();
    }

    // The members below are built from this one and from each other, so their order matters.
    VaultRig vault_;
    SecureConfig secure_config_{vault_.sealer};
    Stage stage_{vault_.scheduler};
    InputActions input_{stage_};
    Presentation presentation_{stage_, secure_config_};
    StageDriver ui_{stage_, vault_.scheduler};
    EntryListScreen* list_ = nullptr;
};

int Run(int argc, char** argv) {
    SearchRig rig;

    Bench bench;
    const auto add = [&](const std::string& name, const QString& before, const QString& query) {
        // The strings are captured by value because the trial runs only in `bench.Run`.
        bench.Trial(name, [&, name, before, query] { bench.Record(name, rig.SearchTime(before, query)); });
        bench.Value("search, rebuild and draw, 10,000 entries: " + name, name, "ms",
                    AtMost(kTwoFramesMilliseconds));
    };
    add("narrowing", "", "銀行 1");
    add("widening from no match", "no entry holds this", "e");
    return bench.Run(argc, argv);
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    // Qt reads this when the application object is created, so it has to be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return keyfold::Run(argc, argv);
}
