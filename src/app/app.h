#pragma once

#include "config/config_file.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "platform/smtp_client.h"
#include "scene/stage.h"
#include "screens/lock/code/mail_sender.h"
#include "screens/lock/external/external_op_status.h"
#include "screens/presentation/presentation.h"
#include "sealing/sealed_blob.h"
#include "sealing/secure_config.h"
#include "sync/switch/target_switch.h"
#include "sync/window_activator.h"
#include "uikit/coroutine_runner.h"
#include "uikit/diagnostics/debug_console_access.h"
#include "uikit/input/input_actions.h"
#include "uikit/input/typed_ahead_keys.h"
#include "vault/local/user_preferences.h"
#include "vault/network_time.h"
#include "vault/vault_services.h"

namespace keyfold {

class Desktop;
class WindowCloseGuard;

struct AppSetup {
    SealingTables tables;
    Config config;
    /// No other `App` may use it.
    std::filesystem::path data_folder;
    /// Takes the place of SMTP, unless it is null.
    MailTransport* mail_transport = nullptr;
    Language system_language = SystemLanguage();
    /// Adds the debug console, the performance overlay and the input-state text to the scene.
    bool diagnostics = false;
};

/// Keyfold on one device: every service, wired together, and the window. It touches nothing global, so
/// several can run in one process, each with a scheduler of its own.
class App {
public:
    App(Scheduler& scheduler, Desktop& desktop, AppSetup setup);
    /// Shuts the scheduler down.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Gives the window its first picture, the logo, which takes next to no time. Showing it is the caller's.
    void ShowLogo();
    /// Runs the start-up routine and creates the main scene, which boots in the next frame.
    void Start();

    /// Saves and closes the window without asking anything.
    void CloseUnattended();
    [[nodiscard]] bool HasLostChanges() const;

    const AppSetup setup;
    SealedBlob sealer;
    SecureConfig secure_config;
    NetworkTime time;
    PreferenceStore preference_store;
    UserPreferences preferences;
    HttpClient http;
    SmtpClient smtp;
    VaultServices vault;
    TargetSwitch target_switch;
    MailSender mail;
    ExternalOpStatus external_unlock;
    Stage stage;
    WindowActivator window_activator;
    InputActions input;
    CoroutineRunner coroutines;
    DebugConsoleAccess console;
    Presentation presentation;

private:
    [[nodiscard]] std::shared_ptr<SyncProvider> MakeProvider(SyncMode target, AppState& state);
    void RaiseWindow() const;

    Scheduler& scheduler_;
    Desktop& desktop_;
    QPointer<Node> logo_;
    /// While the logo is all there is, nothing else takes the keys.
    std::optional<TypedAheadKeys> early_keys_;
    WindowCloseGuard* close_guard_ = nullptr;
};

}  // namespace keyfold
