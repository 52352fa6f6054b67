/*
 * Compares the input with the app password at every change, so there is no confirm step. Open
 * takes the password in, and a match, Hide or CloseForLock clears it again. The check rests on the
 * signal that Awake connects.
 */
#include "screens/lock/sign_in/password_unlock_dialog.h"

#include "scene/graphic.h"
#include "scene/text_field.h"
#include "screens/lock/code/email_verification.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"
#include "vault/app_record.h"

namespace keyfold {

void PasswordUnlockDialog::SetOnUseCode(std::function<void()> on_use_code) {
    use_code_button_->SetOnClick(std::move(on_use_code));
}

void PasswordUnlockDialog::Open(const QString& address, std::string password) {
    transition_->ShowFromStart();
    Reset();
    // Comes after Reset, which would blank the label.
    account_label_->SetText(address);
    expected_password_ = std::move(password);
    input_->Field().SetMaximumLength(AppRecord::InputLengthFor(expected_password_));
}

void PasswordUnlockDialog::TypeAhead(const QString& text) {
    input_->Field().TypeAhead(text);
}

void PasswordUnlockDialog::Hide() {
    Forget();
    transition_->Hide();
}

void PasswordUnlockDialog::Reset() {
    account_label_->SetText({});
    input_->Field().SetText({});
    input_->RequestFocus();
}

void PasswordUnlockDialog::CloseForLock() {
    Forget();
    transition_->HideAtOnce();
}

void PasswordUnlockDialog::Awake() {
    connect(&input_->Field(), &TextField::valueChanged, this, &PasswordUnlockDialog::OnTextChanged);
}

void PasswordUnlockDialog::OnTextChanged(const QString& text) {
    if (!MatchesSecret(text, expected_password_))
        return;
    // Runs before the callback, so that a password handed to Open from within it is not wiped
    // afterwards.
    Forget();
    if (on_success_)
        on_success_();
}

void PasswordUnlockDialog::Forget() {
    // Cleared before the input, so that a change signal from emptying the field meets an empty
    // password, which matches nothing.
    expected_password_.clear();
    input_->EndEdit();
    input_->Field().SetText({});
}

}  // namespace keyfold
