#include "screens/presentation/widgets/input_focus_tint.h"

#include "scene/text_field.h"
#include "screens/presentation/theme/theme_colors.h"

namespace keyfold {
namespace {

constexpr int kEditingRgb = 0xFF6609;
constexpr int kRestingRgb = 0x6DBCF3;

}  // namespace

void InputFocusTint::RequestFocus() {
    field_->Focus();
}

void InputFocusTint::EndEdit() {
    field_->EndEditing();
}

void InputFocusTint::Awake() {
    connect(field_, &TextField::selected, this, &InputFocusTint::OnSelected);
    connect(field_, &TextField::editEnded, this, &InputFocusTint::OnEndEdit);
    OnEndEdit();
}

void InputFocusTint::OnSelected() {
    Tint(kEditingRgb);
}

void InputFocusTint::OnEndEdit() {
    Tint(kRestingRgb);
}

void InputFocusTint::Tint(int rgb) {
    theme_->Recolor(dynamic_cast<Graphic&>(GetNode()), rgb);
}

}  // namespace keyfold
