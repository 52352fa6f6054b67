#include "app/bootstrap.h"

#include "app/app.h"

namespace keyfold {
namespace {

constexpr int kFrameRate = 60;

}  // namespace

void Bootstrap::Startup(App& app) {
    // Nothing is seeded: every random draw comes from the cryptographic generator. The sealer and the
    // preferences were ready when the logo was shown.
    app.stage.SetTargetFrameRate(kFrameRate);
    app.vault.Init();
    app.presentation.atlas.Load();
    app.mail.LoadSettings(app.setup.config.mail);
    app.window_activator.CaptureMainWindow();
}

}  // namespace keyfold
