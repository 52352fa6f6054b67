#pragma once

#include "scene/stage.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/theme/theme_colors.h"

namespace keyfold {

/// Why the configuration keeps Keyfold from starting.
struct StartFailure {
    enum class File { Sealing, Config };

    File file;
    /// The line that standard error gets too.
    std::string detail;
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
    Stage stage_;
    ThemeColors theme_;
    Localization localization_;
};

}  // namespace keyfold
