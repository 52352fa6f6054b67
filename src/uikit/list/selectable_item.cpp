/*
 * Passes clicks and hovers on to the group it is bound to, and state changes to its hook.
 */
#include "uikit/list/selectable_item.h"

#include "uikit/list/selection_group.h"

namespace keyfold {

void SelectableItem::Bind(SelectionGroup& group, int index) {
    group_ = &group;
    index_ = index;
}

void SelectableItem::SetState(bool selected, bool immediate) {
    // The empty optional differs from false too, so the first call gets through.
    if (state_ == selected)
        return;
    OnItemStateChanged(selected, immediate);
    state_ = selected;
}

void SelectableItem::OnClick() {
    if (group_ != nullptr)
        group_->Select(index_);
}

void SelectableItem::OnHover() {
    if (group_ != nullptr)
        group_->TrySelect(index_);
}

}  // namespace keyfold
