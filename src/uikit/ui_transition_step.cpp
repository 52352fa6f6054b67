#include "uikit/ui_transition_step.h"

#include "uikit/node_axes.h"

namespace keyfold {

void UiTransitionStep::Apply(Node& node, float progress) const {
    if (kind != Kind::Alpha && ease == EaseType::Default)
        return;
    const auto eased = [&](qreal unit) {
        return Easing::Lerp(progress, 1, value + offset * unit, value, ease);
    };
    switch (kind) {
    case Kind::Alpha:
        return node.setOpacity(Easing::Evaluate(progress, 1, EaseType::Default));
    case Kind::LocalX:
        return NodeExtensions::SetLocalPositionX(node, eased(node.width()));
    case Kind::LocalY:
        return NodeExtensions::SetLocalPositionY(node, eased(node.height()));
    case Kind::ScaleX:
        return NodeExtensions::SetLocalScaleX(node, eased(1));
    case Kind::ScaleY:
        return NodeExtensions::SetLocalScaleY(node, eased(1));
    case Kind::RotationZ:
        return NodeExtensions::SetLocalEulerAnglesZ(node, eased(1));
    }
}

}  // namespace keyfold
