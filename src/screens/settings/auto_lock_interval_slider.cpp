/*
 * Keeps a slider of seven steps, its label and the auto-lock index in the settings record in
 * agreement. Refresh carries the index from the record to the slider, and OnValueChanged carries
 * it back.
 */
#include "screens/settings/auto_lock_interval_slider.h"

#include <algorithm>
#include <array>

#include "scene/graphic.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/widgets/slider.h"
#include "screens/texts.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

constexpr std::array kIntervalNames{Texts::kAfter5Minutes, Texts::kAfter15Minutes, Texts::kAfter30Minutes,
                                    Texts::kAfter1Hour,    Texts::kAfter3Hours,    Texts::kAfter6Hours,
                                    Texts::kAfter12Hours};
constexpr int kLastIndex = kIntervalNames.size() - 1;

}  // namespace

void AutoLockIntervalSlider::Awake() {
    slider_->SetMaximum(kLastIndex);
    connect(slider_, &Slider::valueChanged, this, &AutoLockIntervalSlider::OnValueChanged);
}

void AutoLockIntervalSlider::Refresh() {
    AppRecord& record = *state_->GetRecord();
    // Brought into 0 to 6 before it reaches the slider: a stored 9 becomes 6.
    record.SetAutoLockIndex(std::clamp(record.auto_lock_index, 0, kLastIndex));
    // The record already holds this index, so OnValueChanged returns early and intervalChanged
    // stays silent. That is why the label needs its own update below.
    slider_->SetValue(record.auto_lock_index);
    UpdateLabel();
}

void AutoLockIntervalSlider::OnValueChanged(int index) {
    AppRecord& record = *state_->GetRecord();
    if (index == record.auto_lock_index)
        return;
    record.SetAutoLockIndex(index);
    UpdateLabel();
    Q_EMIT intervalChanged();
}

void AutoLockIntervalSlider::UpdateLabel() {
    label_->Get<TextFieldAdapter>()->SetText(kIntervalNames.at(slider_->Value()));
}

}  // namespace keyfold
