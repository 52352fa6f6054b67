#include "screens/presentation/widgets/input_tab_navigator.h"

#include <QQuickWindow>

#include "scene/stage.h"
#include "scene/text_field.h"

namespace keyfold {
namespace {

bool CanBeSeen(const TextField& field) {
    for (const QQuickItem* item = &field; item != nullptr; item = item->parentItem()) {
        if (item->opacity() == 0)
            return false;
    }
    return field.IsActiveInHierarchy();
}

}  // namespace

int InputTabNavigator::FocusedIndex() const {
    const auto focused = std::ranges::find_if(fields_, &TextField::IsFocused);
    return focused != fields_.end() ? static_cast<int>(focused - fields_.begin()) : -1;
}

// The key is taken as it comes: by the next frame, what was typed after it would be in the wrong field.
bool InputTabNavigator::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !IsRunning() || !GetNode().TakesInput())
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && !key.isAutoRepeat())
        MoveFocus(key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1);
    return false;
}

void InputTabNavigator::Awake() {
    fields_ = GetNode().GetAllInside<TextField>();
    for (TextField* field : fields_) {
        field->AddFilter(FilterTab);
        field->SetTabMovesFocus(false);
    }
    GetStage().Window().installEventFilter(this);
}

void InputTabNavigator::MoveFocus(int step) {
    const int count = static_cast<int>(fields_.size());
    const int focused = FocusedIndex();
    for (int tried = 0; tried < count; ++tried) {
        const int index = focused < 0 ? tried : (focused + step * (tried + 1) + count) % count;
        if (CanBeSeen(*fields_[index]) && fields_[index]->TakesInput())
            return fields_[index]->Focus();
    }
}

}  // namespace keyfold
