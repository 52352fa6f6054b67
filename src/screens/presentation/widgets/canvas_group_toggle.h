#pragma once

#include "scene/component.h"

namespace keyfold {

/// Greys out the node that it is declared in, which then takes no input.
class CanvasGroupToggle : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    void SetEnabled(bool enabled) {
        constexpr qreal kGreyedOpacity = 0.5;
        GetNode().setOpacity(enabled ? 1 : kGreyedOpacity);
        GetNode().SetInteractive(enabled);
    }
};

}  // namespace keyfold
