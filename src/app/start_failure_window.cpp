/*
 * Shows a configuration error in the user's language, with a stage, theme and localization of its
 * own. The constructor sets colours and language, provides both to the stage and loads the scene
 * with two finished texts: general advice for the kind of file, and a detail line that Detail
 * assembles from the error. Say translates each part by looking its English pattern up in a table.
 * The caller shows the window and runs the event loop, which the close button brings to its end.
 */
#include "app/start_failure_window.h"

#include <algorithm>
#include <array>

#include <QQuickWindow>

#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"

namespace keyfold {
namespace {

// Links an English pattern to the key of its translation. The pattern must equal the thrown one
// character for character, placeholders included; reword one without the other and the window
// falls back to English for that text.
struct ConfigTextName {
    std::string_view pattern;
    const char* key;
};

/// Every text that a `ConfigError` carries, under the pattern that it has in English.
constexpr std::array kConfigTexts = {
    ConfigTextName{"is missing", Texts::kConfigIsMissing},
    ConfigTextName{"is missing, and the vault {0} opens only with it", Texts::kConfigIsMissingForTheVault},
    ConfigTextName{"is damaged: it holds more than {0} bytes", Texts::kConfigIsTooLarge},
    ConfigTextName{"cannot be read ({0})", Texts::kConfigCannotBeRead},
    ConfigTextName{"cannot be written ({0})", Texts::kConfigCannotBeWritten},
    ConfigTextName{"line {0} is not valid JSON in UTF-8", Texts::kConfigIsNotJson},
    ConfigTextName{"does not hold a JSON object", Texts::kConfigHoldsNoObject},
    ConfigTextName{"must be an object", Texts::kConfigMustBeAnObject},
    ConfigTextName{"must be a text", Texts::kConfigMustBeAText},
    ConfigTextName{"must be {0} bytes in Base64", Texts::kConfigMustBeBase64},
    ConfigTextName{"must be at least {0} bytes", Texts::kConfigMustBeLonger},
    ConfigTextName{"must be a list of three port numbers", Texts::kConfigMustBeThreePorts},
    ConfigTextName{R"(must be a list of "host" or "host:port")", Texts::kConfigMustBeServers},
    ConfigTextName{"must name a file that you can read", Texts::kConfigMustNameAReadableFile},
    ConfigTextName{"must be an https address", Texts::kConfigMustBeHttps},
    ConfigTextName{"must be the name of an HTTP header", Texts::kConfigMustBeAHeaderName},
    ConfigTextName{"must be one line of text", Texts::kConfigMustBeOneLine},
    ConfigTextName{"Restore the file from your backup, or correct it", Texts::kConfigRestoreOrCorrect},
    ConfigTextName{"Make it a file that you can read", Texts::kConfigMakeItReadable},
    ConfigTextName{"Check the folder's permissions and the free space", Texts::kConfigCheckTheFolder},
    ConfigTextName{"Restore the file from your backup or from another of your devices",
                   Texts::kConfigRestore},
    ConfigTextName{
        "Restore the file from your backup or from another of your devices, or move the vault away to "
        "begin a new one",
        Texts::kConfigRestoreOrBeginAnew},
    ConfigTextName{"Copy it from your other device, or on your first one run `keyfold-setup init`",
                   Texts::kConfigCopyOrInit},
    ConfigTextName{"Correct or remove it", Texts::kConfigCorrectOrRemove},
    ConfigTextName{"Correct it, or run `keyfold-setup {0}`", Texts::kConfigCorrectOrRunSetup},
    ConfigTextName{"Point KEYFOLD_CONFIG at a file, or unset it", Texts::kConfigPointAtAFile},
};

}  // namespace

StartFailureWindow::StartFailureWindow(Scheduler& scheduler, const StartFailure& failure,
                                       const PreferenceValues& preferences)
    : stage_(scheduler), theme_(stage_.Window()), localization_(TextAsset::Read(":/texts.json")) {
    // The theme and the language are settled before the scene is loaded, and the language also
    // before the first call of Translate, because the scene receives its texts already translated.
    theme_.SetDark(preferences.dark_mode == DarkMode::On);
    theme_.ApplyAll();
    localization_.Awake();
    localization_.BuildIndex();
    localization_.SetLanguage(preferences.language);
    stage_.Provide(theme_);
    stage_.Provide(localization_);

    // The advice depends on which of the two files failed; what exactly is wrong with it stands in
    // the detail.
    const char* advice =
        failure.file == StartFailure::File::Sealing ? Texts::kCannotStartSealing : Texts::kCannotStartConfig;
    Node& scene =
        stage_.Load("Keyfold.App", "StartFailureScene",
                    {{"advice", localization_.Translate(advice)}, {"detail", Detail(failure.error)}});
    // The scene has to contain a ThemedButton, since findChild returns null when it finds none.
    ThemedButton& close = *scene.findChild<ThemedButton*>();
    close.SetOnClick([this] { stage_.Window().close(); });
    // With the focus on it from the start, the button can be reached without a mouse.
    close.forceActiveFocus();
}

QString StartFailureWindow::Say(const ConfigText& text) const {
    QStringList arguments;
    for (const std::string& argument : text.arguments)
        arguments.append(QString::fromStdString(argument));
    // The search uses the pattern before its arguments are filled in, so one entry serves every
    // value: "must be at least {0} bytes" is found whatever the number. An unknown pattern is
    // itself passed as the key, together with its arguments.
    const auto known = std::ranges::find(kConfigTexts, text.pattern, &ConfigTextName::pattern);
    return localization_.Translate(
        known != kConfigTexts.end() ? QString(known->key) : QString::fromStdString(text.pattern), arguments);
}

// Builds the sentence from the inside out. For a bad caFile, the problem is first translated, then
// joined with the member's name, and the result is put between the file's path and the translated
// remedy. A problem of the whole file has no member, so the middle step falls away.
QString StartFailureWindow::Detail(const ConfigError& error) const {
    const QString problem =
        error.Member().empty()
            ? Say(error.Problem())
            : localization_.Translate(Texts::kConfigMemberFault,
                                      {QString::fromStdString(error.Member()), Say(error.Problem())});
    return localization_.Translate(
        Texts::kConfigFault, {QString::fromStdString(error.File().string()), problem, Say(error.Remedy())});
}

StartFailureWindow::~StartFailureWindow() {
    // The scene goes before theme_ and localization_, which it was given and which are destroyed
    // right after this body, ahead of stage_. The scheduler belongs to the caller and must still
    // exist here.
    stage_.Clear();
    stage_.GetScheduler().Shutdown();
}

}  // namespace keyfold
