#include "screens/presentation/widgets/culling_toggle.h"

#include "scene/image_graphic.h"
#include "scene/pressable.h"
#include "uikit/ui_extensions.h"

namespace keyfold {

bool CullingToggle::eventFilter(QObject* /*watched*/, QEvent* event) {
    return event->type() == QEvent::MouseButtonPress;
}

void CullingToggle::Awake() {
    Node& node = GetNode();
    if (auto* image = node.Get<ImageGraphic>())
        UiExtensions::SetAlpha(*image, 0);
    node.setFlag(QQuickItem::ItemHasContents, false);
    if (node.Get<Pressable>() == nullptr) {
        node.setAcceptedMouseButtons(Qt::AllButtons);
        node.installEventFilter(this);
    }
}

}  // namespace keyfold
