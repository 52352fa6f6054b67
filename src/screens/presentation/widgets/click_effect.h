#pragma once

#include "scene/component.h"

namespace keyfold {

class ImageGraphic;
class InputActions;
class UiTransition;

/// Shows the image that it is declared in where the user clicks, and lets the image's transition hide it.
/// A press that has moved is no click.
class ClickEffect : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

private:
    void Awake() override;
    void Update() override;

    Service<InputActions> input_{this};
    ImageGraphic* image_ = nullptr;
    UiTransition* transition_ = nullptr;
    QPointF press_position_;
};

}  // namespace keyfold
