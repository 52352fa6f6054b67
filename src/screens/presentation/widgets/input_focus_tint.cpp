#include "screens/presentation/widgets/input_focus_tint.h"

#include "scene/text_field.h"
#include "screens/presentation/theme/theme_colors.h"

namespace keyfold {
namespace {

constexpr int kEditingRgb = 0xFF6609;
constexpr int kRestingRgb = 0x6DBCF3;
constexpr int kRefusedRgb = 0xE34E4E;
/// Long enough to be seen at the edge of sight, short enough not to linger over the next key.
constexpr Duration kRefusalTime = 600ms;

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
    connect(field_, &TextField::refused, this, [this] { RestartRoutine(refusal_, ShowRefusal()); });
    OnEndEdit();
}

void InputFocusTint::OnSelected() {
    refusal_.Stop();
    Tint(kEditingRgb);
}

void InputFocusTint::OnEndEdit() {
    refusal_.Stop();
    Tint(kRestingRgb);
}

Routine InputFocusTint::ShowRefusal() {
    Tint(kRefusedRgb);
    co_await Wait(kRefusalTime);
    Tint(field_->IsFocused() ? kEditingRgb : kRestingRgb);
}

void InputFocusTint::Tint(int rgb) {
    theme_->Recolor(dynamic_cast<Graphic&>(GetNode()), rgb);
}

}  // namespace keyfold
