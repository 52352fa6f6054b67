#include "app/start_failure_window.h"

#include <QQuickWindow>

#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"

namespace keyfold {

StartFailureWindow::StartFailureWindow(Scheduler& scheduler, const StartFailure& failure,
                                       const PreferenceValues& preferences)
    : stage_(scheduler), theme_(stage_.Window()), localization_(TextAsset::Read(":/texts.json")) {
    theme_.SetDark(preferences.dark_mode == DarkMode::On);
    theme_.ApplyAll();
    localization_.Awake();
    localization_.BuildIndex();
    localization_.SetLanguage(preferences.language);
    stage_.Provide(theme_);
    stage_.Provide(localization_);

    const char* advice =
        failure.file == StartFailure::File::Sealing ? Texts::kCannotStartSealing : Texts::kCannotStartConfig;
    Node& scene = stage_.Load(
        "Keyfold.App", "StartFailureScene",
        {{"advice", localization_.Translate(advice)}, {"detail", QString::fromStdString(failure.detail)}});
    ThemedButton& close = *scene.findChild<ThemedButton*>();
    close.SetOnClick([this] { stage_.Window().close(); });
    close.forceActiveFocus();
}

StartFailureWindow::~StartFailureWindow() {
    stage_.Clear();
    stage_.GetScheduler().Shutdown();
}

}  // namespace keyfold
