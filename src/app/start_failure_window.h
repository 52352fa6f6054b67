#pragma once

#include "config/config_error.h"
#include "scene/stage.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/theme/theme_colors.h"

namespace keyfold {

/// Why the configuration keeps Keyfold from starting.
struct StartFailure {
    enum class File { Sealing, Config };

    File file;
    /// Standard error gets its line in English; the window says it in the user's language.
    ConfigError error;
};

/// A window that explains a `StartFailure` and needs none of the services that the configuration builds.
class StartFailureWindow {
public:
    /// The window is not shown yet.
    StartFailureWindow(Scheduler& scheduler, const StartFailure& failure,
                       const PreferenceValues& preferences);
    ~StartFailureWindow();
    StartFailureWindow(const StartFailureWindow&) = delete;
    StartFailureWindow& operator=(const StartFailureWindow&) = delete;

    [[nodiscard]] Stage& GetStage() { return stage_; }

private:
    /// In the current language; a text without a translation as standard error has it.
    [[nodiscard]] QString Say(const ConfigText& text) const;
    [[nodiscard]] QString Detail(const ConfigError& error) const;

    Stage stage_;
    ThemeColors theme_;
    Localization localization_;
};

}  // namespace keyfold
