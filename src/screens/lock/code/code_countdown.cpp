#include "screens/lock/code/code_countdown.h"

#include "scene/graphic.h"
#include "scene/image_graphic.h"
#include "screens/lock/code/email_verification.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

constexpr Duration kFirstPass = 300ms;
/// The bar moves by about a pixel in this time; every frame would be a waste.
constexpr Duration kTick = 250ms;
/// A code that has only just been sent still has its whole lifetime.
constexpr Duration kGrace = 100ms;

}  // namespace

void CodeCountdown::SetOnResend(std::function<void()> on_resend) {
    resend_button_->SetOnClick(std::move(on_resend));
}

void CodeCountdown::Restart() {
    RestartRoutine(routine_, Run());
}

void CodeCountdown::Snap() {
    const bool counting = verification_->GetProgress() > 0;
    countdown_group_->SetProgress(counting ? 1 : 0);
    resend_group_->SetProgress(counting ? 0 : 1);
    if (counting)
        Restart();
    else
        Stop();
}

Routine CodeCountdown::Run() {
    Display(std::chrono::floor<std::chrono::seconds>(verification_->GetRemaining() + kGrace));
    resend_group_->SetProgress(0);
    countdown_group_->Show();
    co_await Wait(kFirstPass);

    for (Duration left = verification_->GetRemaining(); left > 0s; left = verification_->GetRemaining()) {
        Display(std::chrono::ceil<std::chrono::seconds>(left));
        co_await Wait(left % kTick > 0s ? left % kTick : kTick);
    }
    Display(0s);
    resend_group_->Show();
    countdown_group_->Hide();
}

void CodeCountdown::Display(std::chrono::seconds seconds) {
    fill_->SetFillAmount(verification_->GetProgress());
    label_->SetText(QString("%1 %2 %3")
                        .arg(localization_->Translate(Texts::kCountdownPrefix),
                             QString::number(seconds.count()),
                             localization_->Translate(Texts::kCountdownSuffix)));
}

}  // namespace keyfold
