#include "screens/lock/code/email_verification.h"

#include "platform/random.h"
#include "screens/lock/code/mail_sender.h"
#include "screens/presentation/language/localization.h"
#include "screens/texts.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

/// Needs no Shift key. The last two letters are never drawn: they could be taken for digits.
constexpr std::string_view kAlphabet = "23456789abcdefghijkmnpqrstuvwxyzlo";
constexpr int kDrawnLetters = kAlphabet.size() - 2;
constexpr Duration kCooldownStep = 10s;
constexpr Duration kLongestCooldown = 30s;

std::string DrawCode() {
    std::string code;
    while (code.size() < EmailVerification::kCodeLength)
        code += kAlphabet[Random::Range(0, kDrawnLetters)];
    return code;
}

}  // namespace

bool MatchesSecret(const QString& typed, std::string_view secret) {
    return !secret.empty() && EqualInConstantTime(typed.toStdString(), secret);
}

bool EmailVerification::SendCode(const QString& address, SendCallback on_sent) {
    if (address.isEmpty() || (GetRemaining() > 0s && code_->address == address))
        return false;
    code_ = std::make_shared<SentCode>(
        SentCode{DrawCode(), address, Now() + kLifetime, kLifetime, std::move(on_sent)});
    Deliver();
    return true;
}

void EmailVerification::Withdraw() {
    code_.reset();
}

bool EmailVerification::Verify(const QString& text) {
    if (GetRemaining() == 0s || !MatchesSecret(text, code_->text))
        return false;
    Withdraw();
    return true;
}

bool EmailVerification::VerifyStoredSecret(const QString& text) {
    const AppRecord* record = state_->GetRecord();
    if (record == nullptr || !MatchesSecret(text, record->app_password.value_or("")))
        return false;
    Withdraw();
    return true;
}

double EmailVerification::GetProgress() const {
    const Duration remaining = GetRemaining();
    return remaining > 0s ? ToSeconds(remaining) / ToSeconds(code_->total) : 0;
}

Duration EmailVerification::GetRemaining() const {
    return code_ != nullptr ? std::max(code_->deadline - Now(), Duration::zero()) : Duration::zero();
}

void EmailVerification::SetRemaining(Duration remaining) {
    if (code_ == nullptr || remaining >= GetRemaining())
        return;
    code_->deadline = Now() + remaining;
    code_->total = remaining;
}

void EmailVerification::AdvanceCooldown() {
    if (cooldown_ >= GetRemaining())
        return;
    SetRemaining(cooldown_);
    cooldown_ = std::min(cooldown_ + kCooldownStep, kLongestCooldown);
}

Task<> EmailVerification::Deliver() {
    const std::weak_ptr<SentCode> watched = code_;
    const QStringList arguments{QString::fromStdString(code_->text)};
    const Task<> next_turn = Wait(0s);
    const MailResult result =
        co_await sender_->Send(code_->address.toStdString(),
                               localization_->Translate(Texts::kCodeMailSubject, arguments).toStdString(),
                               localization_->Translate(Texts::kCodeMailBody, arguments).toStdString());
    // Even a mail that fails on the spot is reported only after the caller has set up its countdown.
    co_await next_turn;
    if (const auto code = watched.lock(); code != nullptr && code->on_sent)
        code->on_sent(result);
}

}  // namespace keyfold
