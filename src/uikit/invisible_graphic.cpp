#include "uikit/invisible_graphic.h"

#include "scene/graphic.h"

namespace keyfold {

void InvisibleGraphic::Start() {
    if (auto* graphic = GetNode().Get<Graphic>()) {
        QColor color = graphic->Color();
        color.setAlpha(0);
        graphic->SetColor(color);
    }
}

}  // namespace keyfold
