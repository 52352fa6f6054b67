#include "screens/lock/security/security_mode_panel.h"

#include "screens/lock/external/external_status_wait.h"
#include "screens/lock/password_strength.h"
#include "screens/lock/security/password_strength_meter.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/toggle.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

/// Keeps the click that closed the password's page from pressing an option too.
constexpr Duration kButtonGuard = 500ms;

}  // namespace

void SecurityModePanel::Open(bool first_run, std::function<void()> on_confirm) {
    first_run_form_ = first_run;
    on_confirm_ = first_run ? std::move(on_confirm) : nullptr;
    confirm_button_->SetActive(first_run);
    if (close_behaviour_ != nullptr)
        close_behaviour_->SetSwitchedOn(!first_run);
    password_panel_->SetFirstRunForm(first_run, [this] { OnReturnFromPassword(); });
}

void SecurityModePanel::Show() {
    transition_->ShowFromStart();
    forceActiveFocus();
}

void SecurityModePanel::HidePanel() {
    transition_->Hide();
}

void SecurityModePanel::Close() {
    SetMode(ModeFromToggles());
    HidePanel();
}

void SecurityModePanel::SetProgress(float progress) {
    transition_->SetProgress(progress);
}

void SecurityModePanel::RefreshWarning() {
    const int score = PasswordUtil::Score(state_->GetRecord()->app_password.value_or(""));
    warning_->SetActive(password_toggle_->IsOn() && score < PasswordStrength::kFair);
}

LockMode SecurityModePanel::ModeFromToggles() const {
    if (external_toggle_->IsOn())
        return LockMode::External;
    return email_toggle_->IsOn() ? LockMode::EmailCode : LockMode::AppPassword;
}

void SecurityModePanel::SetMode(LockMode mode) {
    state_->GetRecord()->SetLockMode(mode);
    Q_EMIT lockModeChanged();
}

bool SecurityModePanel::CommitPendingInput() {
    if (IsOpen() && !first_run_form_ && !password_panel_->IsEditing())
        SetMode(ModeFromToggles());
    return false;
}

void SecurityModePanel::CloseForLock() {
    on_confirm_ = nullptr;
    transition_->HideAtOnce();
}

void SecurityModePanel::Awake() {
    email_option_->SetOnClick([this] { OnOption(LockMode::EmailCode); });
    password_option_->SetOnClick([this] { OnOption(LockMode::AppPassword); });
    external_option_->SetOnClick([this] { OnOption(LockMode::External); });
    external_option_->SetActive(ExternalOpStatus::kAvailable);
    confirm_button_->SetOnClick([this] { OnConfirm(); });
}

void SecurityModePanel::OnEnable() {
    Choose(state_->GetRecord()->lock_mode);
}

void SecurityModePanel::Choose(LockMode mode) {
    email_toggle_->SetOn(mode == LockMode::EmailCode);
    external_toggle_->SetOn(mode == LockMode::External);
    password_toggle_->SetOn(mode != LockMode::EmailCode && mode != LockMode::External);
    RefreshWarning();
}

void SecurityModePanel::OnOption(LockMode mode) {
    if (Now() < options_ready_at_)
        return;
    const bool is_new = mode != ModeFromToggles();
    Choose(mode);
    if (mode == LockMode::AppPassword)
        OnPasswordOption();
    else if (mode == LockMode::External && is_new)
        OnExternalOption();
}

void SecurityModePanel::OnPasswordOption() {
    if (first_run_form_)
        Close();
    password_panel_->Show();
}

void SecurityModePanel::OnExternalOption() {
    external_wait_->Begin([this](ExternalStatus status) {
        if (status == ExternalStatus::NoResult)
            Choose(LockMode::EmailCode);
    });
}

void SecurityModePanel::OnReturnFromPassword() {
    Show();
    if (password_panel_->IsEmpty())
        Choose(LockMode::EmailCode);
    password_panel_->Hide();
    options_ready_at_ = Now() + kButtonGuard;
}

void SecurityModePanel::OnConfirm() {
    if (const auto on_confirm = std::exchange(on_confirm_, nullptr))
        on_confirm();
}

}  // namespace keyfold
