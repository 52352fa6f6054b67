#pragma once

#include <functional>

#include "scene/component.h"

Q_MOC_INCLUDE("screens/lock/code/code_countdown.h")
Q_MOC_INCLUDE("screens/lock/code/email_verification.h")
Q_MOC_INCLUDE("screens/lock/external/external_status_wait.h")
Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class CodeCountdown;
class EmailVerification;
class ExternalStatusWait;
class InputFocusTint;
class ThemedButton;
class UiTransition;
struct MailResult;

enum class ProofResult { Proved = 0, SendFailed = 1 };

/// Has a signed-in user prove again that the vault is theirs, in the way that its lock mode asks for.
class UnlockPanel : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* codeGroup MEMBER code_group_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* passwordGroup MEMBER password_group_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* externalGroup MEMBER external_group_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* passwordToCodeButton MEMBER password_to_code_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* externalToCodeButton MEMBER external_to_code_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* externalButton MEMBER external_button_ REQUIRED)
    Q_PROPERTY(keyfold::CodeCountdown* countdown MEMBER countdown_ REQUIRED)
    Q_PROPERTY(keyfold::Node* countdownRow MEMBER countdown_row_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* codeInput MEMBER code_input_ REQUIRED)
    /// Says that a typed code is wrong, until the next keystroke.
    Q_PROPERTY(keyfold::Node* wrongCodeNote MEMBER wrong_code_note_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* passwordInput MEMBER password_input_ REQUIRED)
    Q_PROPERTY(keyfold::EmailVerification* verification MEMBER verification_ REQUIRED)
    Q_PROPERTY(keyfold::ExternalStatusWait* externalWait MEMBER external_wait_ REQUIRED)
    /// Where the last code went.
    Q_PROPERTY(QString address MEMBER address_ NOTIFY addressChanged)

public:
    using View::View;

    [[nodiscard]] static bool IsValidEmail(const QString& address);

    void SetOnResult(std::function<void(ProofResult)> on_result) { on_result_ = std::move(on_result); }
    /// Codes go to the account address unless a provider names another. The validator may refuse either.
    void SetAddressProvider(std::function<QString()> provider) { address_provider_ = std::move(provider); }
    void SetAddressValidator(std::function<bool(const QString&)> validator) {
        address_validator_ = std::move(validator);
    }

    /// Shows the panel with empty inputs. Until the next call it expects the app password as it is now.
    void Refresh();
    /// Sends nothing while a code is pending.
    void SendCode();
    /// Changes over from the app password to a code, and sends one.
    void ShowCodeGroup();
    void FocusPassword();
    void AdvanceCooldown();

    /// Forgets the app password and what was typed. A code that has gone out stays good until its deadline.
    void Hide();
    /// Hides at once, and forgets the code and the cooldown too.
    void ResetView();

Q_SIGNALS:
    void addressChanged();

private:
    void Awake() override;
    void OnSendResult(const MailResult& result);
    void OnCodeChanged(const QString& text);
    void OnSecretChanged(const QString& text);
    void StartExternalWait();
    void OnProved();
    void Forget();

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    UiTransition* code_group_ = nullptr;
    UiTransition* password_group_ = nullptr;
    UiTransition* external_group_ = nullptr;
    ThemedButton* password_to_code_button_ = nullptr;
    ThemedButton* external_to_code_button_ = nullptr;
    ThemedButton* external_button_ = nullptr;
    CodeCountdown* countdown_ = nullptr;
    Node* countdown_row_ = nullptr;
    InputFocusTint* code_input_ = nullptr;
    Node* wrong_code_note_ = nullptr;
    InputFocusTint* password_input_ = nullptr;
    EmailVerification* verification_ = nullptr;
    ExternalStatusWait* external_wait_ = nullptr;

    std::function<void(ProofResult)> on_result_;
    std::function<QString()> address_provider_;
    std::function<bool(const QString&)> address_validator_;
    QString address_;
    std::string expected_password_;
    /// Shown, and neither satisfied nor hiding.
    bool asking_ = false;
    bool send_failed_ = false;
};

}  // namespace keyfold
