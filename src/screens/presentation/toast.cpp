#include "screens/presentation/toast.h"

#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"

namespace keyfold {

void Toast::Show(const QString& text, const QString& icon) {
    transition_->ShowFromStart();
    label_->SetText(text);
    icon_ = icon;
    Q_EMIT iconChanged();
    RestartRoutine(hide_routine_, HideLater());
}

void Toast::Hide() {
    hide_routine_.Stop();
    transition_->Hide();
}

void Toast::Awake() {
    transition_->SetProgress(0);
    close_button_->SetOnClick([this] { Hide(); });
}

void Toast::OnDisable() {
    transition_->SetProgress(0);
    label_->SetText({});
}

Routine Toast::HideLater() {
    co_await Wait(kShowTime);
    transition_->Hide();
}

}  // namespace keyfold
