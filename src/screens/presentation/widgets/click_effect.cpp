#include "screens/presentation/widgets/click_effect.h"

#include "scene/image_graphic.h"
#include "uikit/input/input_actions.h"
#include "uikit/ui_transition.h"

namespace keyfold {

void ClickEffect::Awake() {
    image_ = GetNode().Get<ImageGraphic>();
    transition_ = GetNode().Get<UiTransition>();
    transition_->SetProgress(0);
}

void ClickEffect::Update() {
    if (image_ == nullptr)
        return;
    const QPointF position = input_->GetPointer(0).last_position;
    if (input_->WasPressed(InputAction::Tap)) {
        press_position_ = position;
    } else if (input_->WasReleased(InputAction::Tap) && position == press_position_) {
        image_->SetWorldPosition(QVector3D(position));
        transition_->SetProgress(1);
        transition_->Hide();
    }
}

}  // namespace keyfold
