#pragma once

#include "scene/component.h"
#include "screens/startup/startup_sync.h"
#include "uikit/input/typed_ahead_keys.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/lock/security/security_mode_panel.h")
Q_MOC_INCLUDE("screens/lock/sign_in/email_code_panel.h")
Q_MOC_INCLUDE("screens/lock/sign_in/password_unlock_dialog.h")
Q_MOC_INCLUDE("screens/lock/sign_in/text_input_dialog.h")
Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("screens/presentation/widgets/two_option_switch.h")
Q_MOC_INCLUDE("screens/startup/auto_lock_watchdog.h")
Q_MOC_INCLUDE("screens/sync/sync_mode_panel.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AutoLockWatchdog;
class BusyOverlay;
class CharacterCatalog;
class EmailCodePanel;
class InputActions;
class LanguageSwitch;
class Localization;
class MessageDialog;
class PasswordUnlockDialog;
class SecurityModePanel;
class SyncModePanel;
class TextGraphic;
class TextInputDialog;
class ThemeColors;
class ThemedButton;
class TwoOptionSwitch;
class UiTransition;
class UserPreferences;
struct PreferenceValues;

/// The gate in front of the vault. Each time it is activated it shows the splash, loads the vault and has the
/// user sign in; then it takes the remote copy in and hands over to the main screen.
class StartupScreen : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* background MEMBER background_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* splash MEMBER splash_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* lightLogo MEMBER light_logo_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* darkLogo MEMBER dark_logo_ REQUIRED)
    Q_PROPERTY(keyfold::Node* content MEMBER content_ REQUIRED)
    Q_PROPERTY(keyfold::TextInputDialog* addressDialog MEMBER address_dialog_ REQUIRED)
    Q_PROPERTY(keyfold::EmailCodePanel* codePanel MEMBER code_panel_ REQUIRED)
    /// Leads from the first run's code back to the address, which may have been mistyped.
    Q_PROPERTY(keyfold::ThemedButton* backButton MEMBER back_button_ REQUIRED)
    Q_PROPERTY(keyfold::PasswordUnlockDialog* passwordDialog MEMBER password_dialog_ REQUIRED)
    Q_PROPERTY(keyfold::SyncModePanel* syncPanel MEMBER sync_panel_ REQUIRED)
    Q_PROPERTY(keyfold::SecurityModePanel* securityPanel MEMBER security_panel_ REQUIRED)
    Q_PROPERTY(keyfold::TwoOptionSwitch* languageSwitch MEMBER language_switch_ REQUIRED)
    Q_PROPERTY(keyfold::BusyOverlay* overlay MEMBER overlay_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)
    Q_PROPERTY(keyfold::AutoLockWatchdog* watchdog MEMBER watchdog_ REQUIRED)
    Q_PROPERTY(keyfold::Node* blocker MEMBER blocker_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* versionLabel MEMBER version_label_ REQUIRED)
    Q_PROPERTY(keyfold::Node* mainScreen MEMBER main_screen_ REQUIRED)

public:
    using View::View;

    /// True for every language but English.
    [[nodiscard]] bool GetLanguageToggle() const;
    /// Keeps what was typed, and what is typed from now until the screen begins, for the sign-in input. For
    /// whoever comes before the screen: the window's first moments, and the lock.
    void HoldKeysForSignIn(const QString& typed = {});

Q_SIGNALS:
    void splashShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Keeps the keys that are typed while the boot covers the screen, for the sign-in input.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Each action of a panel belongs to one step, and does nothing in any other.
    enum class Step { Booting, Address, FirstCode, Unlocking, SecurityMode, SyncTarget, Entering };

    void Awake() override;
    void OnEnable() override { BeginBoot(); }
    void OnDisable() override { sync_.reset(); }

    void BeginBoot();
    Routine BootRoutine();
    void ApplyPreferences(const PreferenceValues& preferences);
    Routine ShowSplash();
    Routine LoadVaultRoutine();
    void OnLanguageToggled(int option);

    /// Moves on to `next` if the screen is at `from`.
    bool Advance(Step from, Step next);
    void TypeAhead(const QString& text);
    void Route();
    void OnNameSubmitted(const QString& address);
    void OpenEmailCodeForName();
    void BackToAddress();
    void UseEmailCodeInstead();
    void OnSignedIn();
    void OnSecurityModeChosen();
    void OnSyncModeClosed();

    Routine PostSignInSyncRoutine();
    Routine AwaitDownload();
    /// Fills `result` at once; the task ends a moment after a merge.
    Task<VaultStatus> MergeRemoteAsync(std::shared_ptr<Reconciliation> result);
    Routine Report(Reconciliation result);
    Routine SignOutAndRestart();
    Routine SaveAndEnterRoutine();
    void EnterMainScreen();

    Service<VaultServices> vault_{this};
    Service<UserPreferences> preferences_{this};
    Service<InputActions> input_{this};
    Service<ThemeColors> theme_{this};
    Service<Localization> localization_{this};
    Service<LanguageSwitch> language_{this};
    Service<CharacterCatalog> characters_{this};
    UiTransition* transition_ = nullptr;
    UiTransition* background_ = nullptr;
    UiTransition* splash_ = nullptr;
    UiTransition* light_logo_ = nullptr;
    UiTransition* dark_logo_ = nullptr;
    Node* content_ = nullptr;
    TextInputDialog* address_dialog_ = nullptr;
    EmailCodePanel* code_panel_ = nullptr;
    ThemedButton* back_button_ = nullptr;
    PasswordUnlockDialog* password_dialog_ = nullptr;
    SyncModePanel* sync_panel_ = nullptr;
    SecurityModePanel* security_panel_ = nullptr;
    TwoOptionSwitch* language_switch_ = nullptr;
    BusyOverlay* overlay_ = nullptr;
    MessageDialog* dialog_ = nullptr;
    AutoLockWatchdog* watchdog_ = nullptr;
    Node* blocker_ = nullptr;
    TextGraphic* version_label_ = nullptr;
    Node* main_screen_ = nullptr;

    Step step_ = Step::Booting;
    /// Typed during the boot, for the sign-in input.
    QString typed_ahead_;
    std::optional<TypedAheadKeys> held_keys_;
    std::optional<StartupSync> sync_;
    bool restart_after_sign_out_ = false;
};

}  // namespace keyfold
