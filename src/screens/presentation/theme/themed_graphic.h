#pragma once

#include "scene/component.h"

namespace keyfold {

class Graphic;
class ThemeColors;

/// Makes the graphic that it is declared in follow the theme, from the light colour that it was created with.
class ThemedGraphic : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    [[nodiscard]] Graphic& GetGraphic() const;

    Service<ThemeColors> theme_{this};
};

}  // namespace keyfold
