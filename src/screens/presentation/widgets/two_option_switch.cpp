/*
 * Brings clicks, calls from code and the getter's first answer together in Select, which restyles
 * both sides and then reports the choice.
 */
#include "screens/presentation/widgets/two_option_switch.h"

#include "screens/presentation/theme/theme_colors.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

constexpr int kSelectedRgb = 0x6DBCF3;
constexpr int kUnselectedRgb = 0xB4B4B4;
constexpr float kUnselectedProgress = 0.35F;

}  // namespace

void TwoOptionSwitch::Show() {
    transition_->Show();
}

void TwoOptionSwitch::Hide(bool immediate) {
    if (immediate)
        transition_->SetProgress(0);
    else
        transition_->Hide();
}

void TwoOptionSwitch::Start() {
    first_button_->SetOnClick([this] { SelectFirst(); });
    second_button_->SetOnClick([this] { SelectSecond(); });
    // Without a getter the first option is selected.
    Select(getter_ && getter_() != 0);
}

// The option already selected is not filtered out, so a second click on it reports the same number
// again. A receiver has to cope with repeats. The callback comes last, when both sides already
// show the new state.
void TwoOptionSwitch::Select(bool second) {
    (second ? second_indicator_ : first_indicator_)->Show();
    (second ? first_indicator_ : second_indicator_)->SetProgress(kUnselectedProgress);
    theme_->Recolor(*first_graphic_, second ? kUnselectedRgb : kSelectedRgb);
    theme_->Recolor(*second_graphic_, second ? kSelectedRgb : kUnselectedRgb);
    if (on_changed_)
        on_changed_(second ? 1 : 0);
}

}  // namespace keyfold
