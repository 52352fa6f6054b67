#include "screens/lock/sign_in/email_code_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/smtp_client.h"
#include "scene/graphic.h"
#include "scene/text_field.h"
#include "screens/lock/code/code_countdown.h"
#include "screens/lock/code/email_verification.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

constexpr Duration kRetryAfterFailure = 3s;
constexpr Duration kFirstAttentionTime = 3s;
constexpr Duration kSecondAttentionTime = 6s;
constexpr Duration kAttentionFadeTime = 1s;

}  // namespace

void EmailCodePanel::Open(const QString& address) {
    transition_->ShowFromStart();
    if (!address.isEmpty())
        address_ = address;
    address_label_->SetText(address_);
    SendCode();
    countdown_->Snap();
}

void EmailCodePanel::TypeAhead(const QString& text) {
    input_->Field().TypeAhead(text);
}

void EmailCodePanel::Hide() {
    countdown_->Stop();
    transition_->Hide();
}

void EmailCodePanel::CloseForLock() {
    transition_->HideAtOnce();
    verification_->Withdraw();
    address_.clear();
    input_->Field().SetText({});
}

void EmailCodePanel::Awake() {
    connect(&input_->Field(), &TextField::valueChanged, this, &EmailCodePanel::OnCodeChanged);
    countdown_->SetOnResend([this] { OnResend(); });
}

void EmailCodePanel::OnEnable() {
    address_label_->SetText({});
    input_->Field().SetText({});
    input_->RequestFocus();
    StartRoutine(CrossFadeAttention());
}

void EmailCodePanel::SendCode() {
    const auto on_sent = [this](const MailResult& result) {
        if (result.Succeeded())
            return;
        verification_->SetRemaining(kRetryAfterFailure);
        StartRoutine(ReportFailedSend());
    };
    if (verification_->SendCode(address_, on_sent))
        input_->Field().SetText({});
}

void EmailCodePanel::OnResend() {
    SendCode();
    countdown_->Restart();
    input_->RequestFocus();
}

void EmailCodePanel::OnCodeChanged(const QString& text) {
    const bool matches = verification_->Verify(text);
    wrong_code_note_->SetActive(!matches && EmailVerification::IsCodeLength(text));
    if (!matches)
        return;
    countdown_->Stop();
    input_->EndEdit();
    input_->Field().SetText({});
    if (on_success_)
        on_success_();
}

Routine EmailCodePanel::ReportFailedSend() {
    input_->EndEdit();
    co_await message_dialog_->ShowAndWait(MessageId::CodeNotSent);
    input_->RequestFocus();
}

Routine EmailCodePanel::CrossFadeAttention() {
    BlendAttention(0);
    for (;;) {
        co_await Wait(kFirstAttentionTime);
        co_await FadeAttention(0, 1);
        co_await Wait(kSecondAttentionTime);
        co_await FadeAttention(1, 0);
    }
}

Routine EmailCodePanel::FadeAttention(qreal from, qreal to) {
    for (const Duration start = Now(); Now() - start < kAttentionFadeTime; co_await NextFrame())
        BlendAttention(std::lerp(from, to, ToSeconds(Now() - start) / ToSeconds(kAttentionFadeTime)));
    BlendAttention(to);
}

void EmailCodePanel::BlendAttention(qreal share) {
    // The two texts lie on each other, so one fades out entirely before the other fades in.
    first_attention_->setOpacity(std::clamp(1 - 2 * share, 0.0, 1.0));
    second_attention_->setOpacity(std::clamp(2 * share - 1, 0.0, 1.0));
}

}  // namespace keyfold
