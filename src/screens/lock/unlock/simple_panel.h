#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class UiTransition;

/// A panel that is only ever shown and hidden, such as the cover of the locked vault.
class SimplePanel : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)

public:
    using View::View;

    void Show();
    void Hide();
    [[nodiscard]] bool IsOpen() const { return IsActive(); }

private:
    UiTransition* transition_ = nullptr;
};

}  // namespace keyfold
