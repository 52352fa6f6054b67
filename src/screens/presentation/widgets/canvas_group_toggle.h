#pragma once

#include "scene/component.h"

namespace keyfold {

/// Greys out the node that it is declared in, which then takes no input.
class CanvasGroupToggle : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    /// How much of the node still shows while it is greyed out.
    Q_PROPERTY(qreal greyedOpacity MEMBER greyed_opacity_)

public:
    using Component::Component;

    void SetEnabled(bool enabled) {
        GetNode().setOpacity(enabled ? 1 : greyed_opacity_);
        GetNode().SetInteractive(enabled);
    }

private:
    qreal greyed_opacity_ = 0.5;
};

}  // namespace keyfold
