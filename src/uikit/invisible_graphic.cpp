/*
 * Looks for a graphic on its node once, at the start; a node without one is left alone.
 */
#include "uikit/invisible_graphic.h"

#include "scene/graphic.h"
#include "uikit/ui_extensions.h"

namespace keyfold {

void InvisibleGraphic::Start() {
    if (auto* graphic = GetNode().Get<Graphic>())
        UiExtensions::SetAlpha(*graphic, 0);
}

}  // namespace keyfold
