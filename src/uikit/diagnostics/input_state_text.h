#pragma once

#include "scene/component.h"

namespace keyfold {

class InputActions;
class TextGraphic;

/// Shows the whole state of the input in the label that it is on.
class InputStateText : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    [[nodiscard]] QString DumpState() const;

private:
    void Start() override;
    void Update() override;

    Service<InputActions> input_{this};
    TextGraphic* label_ = nullptr;
};

}  // namespace keyfold
