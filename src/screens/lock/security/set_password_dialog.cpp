#include "screens/lock/security/set_password_dialog.h"

#include "scene/image_graphic.h"
#include "scene/text_field.h"
#include "screens/lock/password_strength.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

void Replace(UiTransition& line, UiTransition& by) {
    line.HideAtOnce();
    by.Show();
}

}  // namespace

void SetPasswordDialog::Open() {
    transition_->ShowFromStart();
}

void SetPasswordDialog::Hide() {
    transition_->Hide();
}

void SetPasswordDialog::CloseForLock() {
    transition_->HideAtOnce();
}

void SetPasswordDialog::Awake() {
    TextField* password = &password_input_->Field();
    TextField* confirmation = &confirmation_input_->Field();
    connect(password, &TextField::valueChanged, this, &SetPasswordDialog::OnPasswordChanged);
    connect(confirmation, &TextField::valueChanged, this, &SetPasswordDialog::OnConfirmationChanged);
    for (TextField* field : {password, confirmation}) {
        field->SetMaximumLength(AppRecord::kLongestAppPassword);
        connect(field, &TextField::submitted, this, &SetPasswordDialog::OnConfirm);
    }
    confirm_button_->SetOnClick([this] { OnConfirm(); });
}

void SetPasswordDialog::OnEnable() {
    for (UiTransition* hint : {password_hint_, confirmation_hint_})
        hint->SetProgress(1);
    for (UiTransition* line : {password_error_, confirmation_error_, strength_})
        line->HideAtOnce();
    password_input_->RequestFocus();
}

void SetPasswordDialog::OnDisable() {
    password_input_->Field().SetTextWithoutNotify({});
    confirmation_input_->Field().SetTextWithoutNotify({});
}

void SetPasswordDialog::OnPasswordChanged(const QString& text) {
    Replace(*password_error_, *password_hint_);
    PasswordStrength::ShowOn(*strength_bar_, PasswordUtil::Score(text.toStdString()));
    if (text.isEmpty())
        strength_->Hide();
    else
        strength_->Show();
}

void SetPasswordDialog::OnConfirmationChanged() {
    Replace(*confirmation_error_, *confirmation_hint_);
}

void SetPasswordDialog::OnConfirm() {
    const QString password = password_input_->Field().Text();
    if (password.isEmpty())
        return Replace(*password_hint_, *password_error_);
    if (password != confirmation_input_->Field().Text())
        return Replace(*confirmation_hint_, *confirmation_error_);

    AppRecord& record = *state_->GetRecord();
    record.SetLockMode(LockMode::AppPassword);
    record.SetSecretText(password.toStdString());
    password_set_ = true;
    if (on_success_)
        on_success_();
}

}  // namespace keyfold
