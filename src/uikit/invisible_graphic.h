#pragma once

#include "scene/component.h"

namespace keyfold {

/// Makes its graphic wholly transparent when it starts. The node takes input as before.
class InvisibleGraphic : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

private:
    void Start() override;
};

}  // namespace keyfold
