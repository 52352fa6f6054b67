#include "screens/presentation/theme/themed_graphic.h"

#include "scene/graphic.h"
#include "screens/presentation/theme/theme_colors.h"
#include "uikit/color_util.h"

namespace keyfold {

void ThemedGraphic::Awake() {
    theme_->RegisterImage(GetGraphic(), ColorUtil::ToRgbInt(GetGraphic().Color()));
}

void ThemedGraphic::OnEnable() {
    theme_->ApplyImage(GetGraphic());
}

void ThemedGraphic::OnDestroy() {
    theme_->UnregisterImage(GetGraphic());
}

Graphic& ThemedGraphic::GetGraphic() const {
    return dynamic_cast<Graphic&>(GetNode());
}

}  // namespace keyfold
