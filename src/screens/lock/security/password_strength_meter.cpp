#include "screens/lock/security/password_strength_meter.h"

#include "scene/graphic.h"
#include "scene/image_graphic.h"
#include "scene/text_field.h"
#include "screens/lock/password_strength.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

const char* NameOfBand(int score) {
    if (score < PasswordStrength::kWeak)
        return Texts::kStrengthVeryWeak;
    if (score < PasswordStrength::kFair)
        return Texts::kStrengthWeak;
    return score < PasswordStrength::kStrong ? Texts::kStrengthFair : Texts::kStrengthStrong;
}

}  // namespace

void PasswordStrengthMeter::SetFirstRunForm(bool first_run, std::function<void()> on_back) {
    normal_form_->SetActive(!first_run);
    back_button_->SetActive(first_run);
    done_button_->SetActive(first_run);
    on_back_ = first_run ? std::move(on_back) : nullptr;
}

void PasswordStrengthMeter::Show() {
    transition_->ShowFromStart();
}

void PasswordStrengthMeter::Hide() {
    password_before_.reset();
    transition_->Hide();
}

void PasswordStrengthMeter::SetProgress(float progress) {
    transition_->SetProgress(progress);
}

void PasswordStrengthMeter::RequestFocus() {
    input_->RequestFocus();
}

bool PasswordStrengthMeter::IsEmpty() const {
    return input_->Field().Text().isEmpty();
}

bool PasswordStrengthMeter::CommitPendingInput() {
    if (password_before_)
        Load(*password_before_);
    return false;
}

void PasswordStrengthMeter::CloseForLock() {
    CommitPendingInput();
    transition_->HideAtOnce();
}

void PasswordStrengthMeter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && on_back_)
        GoBack();
    else
        event->ignore();
}

void PasswordStrengthMeter::Awake() {
    TextField& field = input_->Field();
    field.AddFilter(PasswordStrength::FilterChar);
    field.SetMaximumLength(AppRecord::kLongestAppPassword);
    connect(&field, &TextField::valueChanged, this, &PasswordStrengthMeter::OnValueChanged);
    connect(&field, &TextField::submitted, this, &PasswordStrengthMeter::GoBack);
    back_button_->SetOnClick([this] { GoBack(); });
    done_button_->SetOnClick([this] { GoBack(); });
    reveal_button_->SetOnClick([&field] { field.SetMasked(!field.IsMasked()); });
    SetFirstRunForm(false);
}

void PasswordStrengthMeter::OnEnable() {
    password_before_ = state_->GetRecord()->app_password.value_or("");
    Load(*password_before_);
    RequestFocus();
}

void PasswordStrengthMeter::OnDisable() {
    password_before_.reset();
    input_->Field().SetTextWithoutNotify({});
    input_->Field().SetMasked(true);
}

void PasswordStrengthMeter::Load(const std::string& password) {
    TextField& field = input_->Field();
    field.SetTextWithoutNotify(QString::fromStdString(password));
    field.MoveCaretToEnd();
    OnValueChanged(field.Text());
}

void PasswordStrengthMeter::OnValueChanged(const QString& text) {
    score_ = PasswordUtil::Score(text.toStdString());
    strength_label_->Get<TextFieldAdapter>()->SetText(NameOfBand(score_));
    strength_label_->SetColor(PasswordStrength::Color(score_));
    PasswordStrength::ShowOn(*strength_bar_, score_);
    if (text.isEmpty())
        strength_->HideAtOnce();
    else
        strength_->Show();
    state_->GetRecord()->SetSecretText(text.toStdString());
}

void PasswordStrengthMeter::GoBack() {
    if (on_back_)
        on_back_();
}

}  // namespace keyfold
