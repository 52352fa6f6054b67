/*
 * Builds the services of one running Keyfold, hands them to the stage for the scenes, and starts
 * the program in two steps. After construction the caller runs ShowLogo for a quick first picture
 * and then Start, which prepares the services, loads the main scene and passes on the keys typed
 * meanwhile. The vault reaches back through two callbacks, one that makes sync providers and one
 * that raises the window. Until Start has found the close guard, a close request goes straight to
 * the window.
 */
#include "app/app.h"

#include <QQuickWindow>

#include "app/bootstrap.h"
#include "scene/desktop.h"
#include "screens/startup/startup_screen.h"
#include "screens/startup/window_close_guard.h"
#include "sync/cloud/cloud_environment.h"
#include "sync/cloud/cloud_providers.h"
#include "sync/folder/remote_folder_provider.h"

namespace keyfold {
namespace {

constexpr const char* kModule = "Keyfold.App";

}  // namespace

// Members are initialised in the order of their declaration in the class: setup comes first
// because the others read it, and smtp precedes mail, which may refer to it. Both vault callbacks
// hold this and lead to members built after the vault, such as window_activator, so they must not
// run during construction.
App::App(Scheduler& scheduler, Desktop& desktop, AppSetup app_setup)
    : setup(std::move(app_setup)),
      sealer(setup.tables),
      secure_config(sealer, setup.config.providers.a),
      time(scheduler, setup.config.time_servers),
      preference_store(setup.data_folder),
      preferences(preference_store),
      http(scheduler, setup.config.ca_file),
      smtp(scheduler, setup.config.ca_file),
      vault(scheduler, sealer, time,
            {.data_folder = setup.data_folder,
             .make_provider = std::bind_front(&App::MakeProvider, this),
             .bring_to_front = [this] { window_activator.BringToFront(); }}),
      target_switch(vault, sealer),
      mail(setup.mail_transport != nullptr ? *setup.mail_transport : smtp, vault.log),
      external_unlock(scheduler),
      stage(scheduler),
      window_activator(MakeNativeWindowSystem(), [this] { RaiseWindow(); }),
      input(stage),
      coroutines(stage),
      console(stage),
      presentation(stage, secure_config),
      scheduler_(scheduler),
      desktop_(desktop) {
    // The store is built before the vault, so its read failure has to wait until the vault's log
    // exists.
    if (!preference_store.ReadFailure().empty())
        vault.log.Write("Reading the preferences failed: " + preference_store.ReadFailure());
    // Once, and before the start-up routine: the logo already follows the theme.
    preferences.Load(setup.system_language);
    // Provided before ShowLogo loads the first scene, so that no scene is created while a service
    // is still absent.
    stage.Provide(desktop_);
    stage.Provide(setup.config.providers);
    stage.Provide(time);
    stage.Provide(preferences);
    stage.Provide(http);
    stage.Provide(vault);
    stage.Provide(vault.state);
    stage.Provide(vault.local);
    stage.Provide(target_switch);
    stage.Provide(mail);
    stage.Provide(external_unlock);
    stage.Provide(input);
    stage.Provide(coroutines);
    stage.Provide(console);
}

App::~App() {
    // The scenes go while the services still live: the members are destroyed after this body, in
    // reverse order, and several of them before the stage.
    stage.Clear();
    scheduler_.Shutdown();
}

void App::ShowLogo() {
    const bool dark = preferences.GetValues()->dark_mode == DarkMode::On;
    presentation.theme.SetDark(dark);
    presentation.theme.ApplyAll();
    // Above the main scene, until the splash has faded in with the same logo in the same place.
    logo_ = &stage.Load(kModule, "SplashLogo", {{"dark", dark}, {"z", 1}});
    early_keys_.emplace(stage.Window());
}

void App::Start() {
    Bootstrap::Startup(*this);
    time.Start();
    // The canvas is the context object, so the connection ends with it.
    QObject::connect(&stage.Window(), &QWindow::activeChanged, &stage.Canvas(),
                     [this] { time.OnFocusChanged(stage.Window().isActive()); });

    // The first labels are visible a moment before the boot sets the language.
    presentation.localization.BuildIndex();
    presentation.localization.SetLanguage(preferences.GetValues()->language);
    Node& scene = stage.Load(kModule, "MainScene");
    close_guard_ = scene.findChild<WindowCloseGuard*>();
    auto* startup = scene.findChild<StartupScreen*>();
    // Null when ShowLogo was not called or the logo is already gone.
    if (logo_ != nullptr)
        QObject::connect(startup, &StartupScreen::splashShown, logo_, &Node::Destroy);
    if (early_keys_) {
        // The sign-in gets what was typed over the logo; the reset then ends the collecting.
        startup->HoldKeysForSignIn(early_keys_->Take());
        early_keys_.reset();
    }
    if (setup.diagnostics)
        stage.Load(kModule, "DiagnosticsScene");
}

// A termination signal can arrive while only the logo shows; there is no close guard yet, so the
// window closes directly.
void App::CloseUnattended() {
    if (close_guard_ != nullptr)
        close_guard_->CloseUnattended();
    else
        stage.Window().close();
}

bool App::HasLostChanges() const {
    return close_guard_ != nullptr && close_guard_->HasLostChanges();
}

std::shared_ptr<SyncProvider> App::MakeProvider(SyncMode target, AppState& state) {
    if (target == SyncMode::TargetFolder)
        return std::make_shared<RemoteFolderProvider>(scheduler_, http,
                                                      RemoteFolderCredentials(sealer, state));
    // Every target other than the folder goes to MakeCloudProvider, which gets the shared services
    // by way of this environment.
    const CloudEnvironment environment{.scheduler = scheduler_,
                                       .http = http,
                                       .secure = secure_config,
                                       .log = vault.log,
                                       .open_browser = [this](const std::string& url) {
                                           return desktop_.OpenUrl(QString::fromStdString(url));
                                       }};
    return MakeCloudProvider(target, setup.config.providers, environment);
}

void App::RaiseWindow() const {
    QQuickWindow& window = stage.Window();
    if (window.isActive())
        return;
    // Clears only the minimized flag, so a window that was both maximized and minimized comes back
    // maximized.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.raise();
    window.requestActivate();
}

}  // namespace keyfold
