#include "app/bootstrap.h"

#include "app/app.h"

namespace keyfold {
namespace {

constexpr int kFrameRate = 60;

}  // namespace

void Bootstrap::Startup(App& app) {
    app.secure_config.InitRandom();
    app.stage.SetTargetFrameRate(kFrameRate);
    app.sealer.ShuffleOrder();
    app.vault.Init();
    app.presentation.atlas.Load();
    app.preferences.Load(app.setup.system_language);
    app.mail.LoadSettings(app.setup.config.mail);
    app.window_activator.CaptureMainWindow();
}

}  // namespace keyfold
