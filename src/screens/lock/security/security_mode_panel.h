#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"
#include "vault/app_record.h"

Q_MOC_INCLUDE("screens/lock/external/external_status_wait.h")
Q_MOC_INCLUDE("screens/lock/security/password_strength_meter.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("screens/presentation/widgets/toggle.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class ExternalStatusWait;
class PasswordStrengthMeter;
class ThemedButton;
class Toggle;
class UiTransition;

/// The page on which the user chooses how the vault is unlocked. It opens with the stored mode.
class SecurityModePanel : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* emailOption MEMBER email_option_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* passwordOption MEMBER password_option_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* externalOption MEMBER external_option_ REQUIRED)
    Q_PROPERTY(keyfold::Toggle* emailToggle MEMBER email_toggle_ REQUIRED)
    Q_PROPERTY(keyfold::Toggle* passwordToggle MEMBER password_toggle_ REQUIRED)
    Q_PROPERTY(keyfold::Toggle* externalToggle MEMBER external_toggle_ REQUIRED)
    Q_PROPERTY(keyfold::Node* warning MEMBER warning_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* confirmButton MEMBER confirm_button_ REQUIRED)
    Q_PROPERTY(keyfold::ExternalStatusWait* externalWait MEMBER external_wait_ REQUIRED)
    Q_PROPERTY(keyfold::PasswordStrengthMeter* passwordPanel MEMBER password_panel_ REQUIRED)
    /// What closes the page from outside, if anything does. It is switched off in the first-run form.
    Q_PROPERTY(keyfold::Component* closeBehaviour MEMBER close_behaviour_)

public:
    using View::View;

    /// Sets the form of this page and of the app password's; it shows neither. The first-run form has a
    /// confirm button, which calls `on_confirm` once at most.
    void Open(bool first_run, std::function<void()> on_confirm = {});

    void Show();
    /// Slides the page out and stores nothing.
    void HidePanel();
    /// Stores the chosen mode and slides the page out.
    void Close();
    void SetProgress(float progress);
    [[nodiscard]] bool IsOpen() const { return IsActive(); }

    /// Lets the choice fall back to the e-mailed code. The page stays.
    void Hide() { Choose(LockMode::EmailCode); }
    void RefreshWarning();
    [[nodiscard]] LockMode ModeFromToggles() const;
    void SetMode(LockMode mode);

    /// Stores the chosen mode, unless the choice is still to be confirmed or its password still being typed.
    bool CommitPendingInput() override;
    void CloseForLock() override;

Q_SIGNALS:
    /// `SetMode` has been called.
    void lockModeChanged();

private:
    void Awake() override;
    void OnEnable() override;

    void Choose(LockMode mode);
    void OnOption(LockMode mode);
    void OnPasswordOption();
    void OnExternalOption();
    void OnReturnFromPassword();
    void OnConfirm();

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    ThemedButton* email_option_ = nullptr;
    ThemedButton* password_option_ = nullptr;
    ThemedButton* external_option_ = nullptr;
    Toggle* email_toggle_ = nullptr;
    Toggle* password_toggle_ = nullptr;
    Toggle* external_toggle_ = nullptr;
    Node* warning_ = nullptr;
    ThemedButton* confirm_button_ = nullptr;
    ExternalStatusWait* external_wait_ = nullptr;
    PasswordStrengthMeter* password_panel_ = nullptr;
    Component* close_behaviour_ = nullptr;

    std::function<void()> on_confirm_;
    Duration options_ready_at_ = Duration::min();
    bool first_run_form_ = false;
};

}  // namespace keyfold
