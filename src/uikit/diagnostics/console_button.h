#pragma once

#include "scene/graphic.h"
#include "scene/pressable.h"

namespace keyfold {

/// A tab of the debug console, or its mode button.
class ConsoleButton : public keyfold::Pressable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Graphic* graphic MEMBER graphic_ REQUIRED)

public:
    using Pressable::Pressable;

    [[nodiscard]] Graphic& GetGraphic() const { return *graphic_; }

Q_SIGNALS:
    void clicked();

private:
    void OnPointerClick() override { Q_EMIT clicked(); }

    Graphic* graphic_ = nullptr;
};

}  // namespace keyfold
