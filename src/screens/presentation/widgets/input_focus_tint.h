#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("scene/text_field.h")

namespace keyfold {

class TextField;
class ThemeColors;

/// Tints the graphic that it is declared in: orange while a field is being edited, otherwise light blue, and
/// briefly red when the field has refused a character.
class InputFocusTint : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::TextField* field MEMBER field_ REQUIRED)

public:
    using Component::Component;

    [[nodiscard]] TextField& Field() const { return *field_; }

    /// Puts the caret into the field: now, or else as soon as the field takes input.
    void RequestFocus();
    void EndEdit();

private:
    void Awake() override;
    void OnSelected();
    void OnEndEdit();
    Routine ShowRefusal();
    void Tint(int rgb);

    Service<ThemeColors> theme_{this};
    TextField* field_ = nullptr;
    RoutineHandle refusal_;
};

}  // namespace keyfold
