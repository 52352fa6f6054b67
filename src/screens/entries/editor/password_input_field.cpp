/*
 * Keeps one editor row's generator button, mode label and strength bar in step with its value.
 * Awake wires the inputs and the button; after that, edits arrive through OnValueChanged and
 * presses through OnGenerate. Both work on generator_mode_, which a press moves on and an emptied
 * value clears.
 */
#include "screens/entries/editor/password_input_field.h"

#include <array>

#include "scene/text_field.h"
#include "screens/lock/password_strength.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"

namespace keyfold {
namespace {

// Indexed by the mode the next press will use; its size also sets where OnGenerate wraps round.
constexpr std::array kModeTexts{Texts::kGenerateNextPlain, Texts::kGenerateNextCapitals,
                                Texts::kGenerateNextSymbols};

}  // namespace

void PasswordInputField::SetTexts(const QString& label, const QString& value) {
    label_input_->SetText(label);
    value_input_->SetText(value);
    // Setting a non-empty value refreshes only the strength through OnValueChanged, so this call
    // is what hides the generator for a filled row.
    Refresh();
}

QString PasswordInputField::LabelText() const {
    return label_input_->Text();
}

QString PasswordInputField::ValueText() const {
    return value_input_->Text();
}

void PasswordInputField::ResetGeneratorMode() {
    generator_mode_.reset();
    Refresh();
}

void PasswordInputField::SelectLabelInput() {
    label_input_->Focus();
}

void PasswordInputField::Refresh() {
    generator_button_->SetActive(generator_enabled_ && ValueText().isEmpty());
    strength_bar_->SetActive(generator_enabled_);
    RefreshModeLabel();
    RefreshStrength();
}

void PasswordInputField::Awake() {
    connect(value_input_, &TextField::valueChanged, this, &PasswordInputField::OnValueChanged);
    value_input_->AddFilter(PasswordStrength::FilterChar);
    generator_button_->SetOnClick([this] { OnGenerate(); });
    for (TextField* input : {label_input_, value_input_})
        connect(input, &TextField::focusedChanged, this, &PasswordInputField::RefreshModeLabel);
    Refresh();
}

// Only an emptied value gets the full Refresh. Other changes leave the button as it is, so it
// stays up after a press and can be pressed again for the next mode.
void PasswordInputField::OnValueChanged(const QString& text) {
    if (text.isEmpty())
        ResetGeneratorMode();
    else
        RefreshStrength();
}

void PasswordInputField::OnGenerate() {
    const int mode = generator_mode_.value_or(0);
    value_input_->SetText(QString::fromStdString(PasswordUtil::Generate(mode)));
    // With three modes, successive presses use 0, 1, 2 and then 0 again.
    generator_mode_ = (mode + 1) % std::ssize(kModeTexts);
    // The next mode is told in the row being worked on, and only there.
    value_input_->Focus();
    value_input_->MoveCaretToEnd();
    RefreshModeLabel();
}

void PasswordInputField::RefreshModeLabel() {
    const bool focused = label_input_->IsFocused() || value_input_->IsFocused();
    mode_label_->SetActive(generator_mode_ && generator_button_->IsActive() && focused);
    if (generator_mode_)
        mode_label_->Get<TextFieldAdapter>()->SetText(kModeTexts.at(*generator_mode_));
}

void PasswordInputField::RefreshStrength() {
    PasswordStrength::ShowOn(*strength_bar_, PasswordUtil::Score(ValueText().toStdString()));
}

}  // namespace keyfold
