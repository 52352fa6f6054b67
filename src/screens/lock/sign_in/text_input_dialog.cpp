/*
 * Takes a typed address through one check, whether it comes from the button or from the field's
 * submit signal, and either hands it on or swaps the hint for the error. Confirming does not hide
 * the dialog by itself.
 */
#include "screens/lock/sign_in/text_input_dialog.h"

#include "scene/text_field.h"
#include "screens/lock/unlock/unlock_panel.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"

namespace keyfold {

void TextInputDialog::Show() {
    transition_->HideAtOnce();
    // Called by hand, because text kept from before raises no change signal and an old error would
    // still stand.
    OnTextChanged();
    input_->RequestFocus();
    transition_->Show();
}

void TextInputDialog::Hide(std::function<void()> on_hidden) {
    transition_->Hide(std::move(on_hidden));
}

void TextInputDialog::Reset() {
    transition_->HideAtOnce();
    input_->Field().SetText({});
    input_->RequestFocus();
}

void TextInputDialog::Awake() {
    connect(&input_->Field(), &TextField::valueChanged, this, &TextInputDialog::OnTextChanged);
    connect(&input_->Field(), &TextField::submitted, this, &TextInputDialog::OnConfirm);
    confirm_button_->SetOnClick([this] { OnConfirm(); });
}

void TextInputDialog::OnConfirm() {
    const QString text = input_->Field().Text();
    // Empty text fails too, since the pattern needs characters on both sides of the at sign.
    if (!UnlockPanel::IsValidEmail(text)) {
        hint_->HideAtOnce();
        error_->Show();
        input_->RequestFocus();
    } else if (on_confirm_) {
        on_confirm_(text);
    }
}

void TextInputDialog::OnTextChanged() {
    error_->HideAtOnce();
    hint_->Show();
}

}  // namespace keyfold
