/*
 * Collects one of three proofs: a mailed code, the app password or an external status. Refresh
 * reads the lock mode, shows the matching group and starts asking; any proof then ends in
 * OnProved, which clears the state through Forget and reports. Codes and their cooldown live in
 * the verification object, so they can outlast Hide but not ResetView.
 */
#include "screens/lock/unlock/unlock_panel.h"

#include <QRegularExpression>

#include "platform/smtp_client.h"
#include "scene/text_field.h"
#include "screens/lock/code/code_countdown.h"
#include "screens/lock/code/email_verification.h"
#include "screens/lock/external/external_status_wait.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

constexpr Duration kRetryAfterFailure = 30s;

}  // namespace

// Both checks must pass. The pattern wants words joined by single dots before the at sign and at
// least two labels after it, so a bare localhost fails as a domain, and so does a label that
// begins or ends with a hyphen.
bool UnlockPanel::IsValidEmail(const QString& address) {
    const QString word = "[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+";
    const QString label = "[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?";
    const QString pattern = QString(R"(%1(?:\.%1)*@%2(?:\.%2)+)").arg(word, label);
    return IsMailAddress(address.toStdString()) &&
           QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(address).hasMatch();
}

void UnlockPanel::Refresh() {
    // Has to come first, as it clears the password and the flag that are set below.
    Forget();
    AppRecord& record = *state_->GetRecord();
    expected_password_ = record.app_password.value_or("");
    password_input_->Field().SetMaximumLength(AppRecord::InputLengthFor(expected_password_));
    asking_ = true;

    const LockMode mode = record.GetLockMode();
    code_group_->SetProgress(mode == LockMode::EmailCode ? 1 : 0);
    password_group_->SetProgress(mode == LockMode::AppPassword ? 1 : 0);
    external_group_->SetProgress(mode == LockMode::External ? 1 : 0);
    // The external wait begins only when the transition calls back. The mode is captured by value,
    // because the callback can outlive this call.
    transition_->ShowFromStart([this, mode] {
        if (mode == LockMode::External)
            StartExternalWait();
    });
    countdown_->Restart();
}

void UnlockPanel::SendCode() {
    const QString address =
        address_provider_ ? address_provider_() : QString::fromStdString(state_->GetRecord()->name);
    if (address.isEmpty() || (address_validator_ && !address_validator_(address)))
        return;
    // When no new code goes out, the typed text and the failure flag stay as they were.
    if (verification_->SendCode(address, [this](const MailResult& result) { OnSendResult(result); })) {
        send_failed_ = false;
        code_input_->Field().SetText({});
    }
    address_ = address;
    Q_EMIT addressChanged();
    countdown_row_->SetActive(!send_failed_);
    countdown_->Restart();
    code_input_->RequestFocus();
}

// Both buttons that change over to a code lead here. The asking flag stays set, so an external
// wait that succeeds later still counts.
void UnlockPanel::ShowCodeGroup() {
    code_group_->Show();
    password_group_->HideAtOnce();
    external_group_->HideAtOnce();
    // Asked for here as well, because SendCode returns before its own request when the address is
    // empty or refused.
    code_input_->RequestFocus();
    SendCode();
}

void UnlockPanel::FocusPassword() {
    password_input_->RequestFocus();
}

void UnlockPanel::AdvanceCooldown() {
    verification_->AdvanceCooldown();
}

void UnlockPanel::Hide() {
    Forget();
    transition_->Hide();
}

void UnlockPanel::ResetView() {
    Forget();
    transition_->HideAtOnce();
    verification_->Withdraw();
    verification_->ResetCooldown();
}

void UnlockPanel::Awake() {
    countdown_->SetOnResend([this] { SendCode(); });
    password_to_code_button_->SetOnClick([this] { ShowCodeGroup(); });
    external_to_code_button_->SetOnClick([this] { ShowCodeGroup(); });
    external_button_->SetOnClick([this] { StartExternalWait(); });
    connect(&code_input_->Field(), &TextField::valueChanged, this, &UnlockPanel::OnCodeChanged);
    connect(&password_input_->Field(), &TextField::valueChanged, this, &UnlockPanel::OnSecretChanged);
}

void UnlockPanel::OnSendResult(const MailResult& result) {
    if (result.Succeeded())
        return;
    send_failed_ = true;
    countdown_row_->SetActive(false);
    verification_->SetRemaining(kRetryAfterFailure);
    // A failure that arrives after the panel was hidden or satisfied is not reported. It stays in
    // send_failed_ until the next Forget, which withdraws the code.
    if (asking_ && on_result_)
        on_result_(ProofResult::SendFailed);
}

void UnlockPanel::OnCodeChanged(const QString& text) {
    const bool matches = verification_->Verify(text);
    // Waits for the full length, so that a half-typed code is not called wrong.
    wrong_code_note_->SetActive(!matches && EmailVerification::IsCodeLength(text));
    if (matches)
        OnProved();
}

void UnlockPanel::OnSecretChanged(const QString& text) {
    if (MatchesSecret(text, expected_password_))
        OnProved();
}

void UnlockPanel::StartExternalWait() {
    external_wait_->Begin([this](ExternalStatus status) {
        if (status == ExternalStatus::Succeeded && asking_)
            OnProved();
    });
}

void UnlockPanel::OnProved() {
    Forget();
    // Drops a pending code even if the password or the external status gave the proof.
    verification_->Withdraw();
    if (on_result_)
        on_result_(ProofResult::Proved);
}

void UnlockPanel::Forget() {
    asking_ = false;
    expected_password_.clear();
    countdown_->Stop();
    for (InputFocusTint* input : {code_input_, password_input_}) {
        input->EndEdit();
        input->Field().SetText({});
    }
    // The next visit must not wait for a mail that never left.
    if (std::exchange(send_failed_, false))
        verification_->Withdraw();
}

}  // namespace keyfold
