#pragma once

#include "scene/component.h"

namespace keyfold {

class Localization;
class TextGraphic;

/// Keeps the label that it is declared in in the current language. The label's own text is the first key.
class TextFieldAdapter : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    void SetText(const QString& key);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    [[nodiscard]] TextGraphic& Label() const;

    Service<Localization> localization_{this};
};

}  // namespace keyfold
