#include "screens/presentation/widgets/culling_toggle.h"

#include "scene/image_graphic.h"
#include "scene/pressable.h"

namespace keyfold {

bool CullingToggle::eventFilter(QObject* /*watched*/, QEvent* event) {
    return event->type() == QEvent::MouseButtonPress;
}

void CullingToggle::Awake() {
    Node& node = GetNode();
    if (auto* image = node.Get<ImageGraphic>()) {
        QColor color = image->Color();
        color.setAlpha(0);
        image->SetColor(color);
    }
    node.setFlag(QQuickItem::ItemHasContents, false);
    if (node.Get<Pressable>() == nullptr) {
        node.setAcceptedMouseButtons(Qt::AllButtons);
        node.installEventFilter(this);
    }
}

}  // namespace keyfold
