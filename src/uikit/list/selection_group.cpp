/*
 * Binds a row to an item and tells its hooks and sub-elements about changes. `SetData` must come
 * before `SetDataIndex`, and only a bound row can be highlighted. A click runs from `Select`
 * through the selected callback to `SelectAndSubmit` and the submitted callback, unless two steps
 * are asked for. `SetSelectedIndex` only marks a change of sub-element; `ApplyState` hands it to
 * the items.
 */
#include "uikit/list/selection_group.h"

#include <algorithm>

#include "uikit/list/navigable_list_view.h"

namespace keyfold {

qreal SelectionGroup::GetItemWidth(const ListItems& /*items*/, int /*index*/) const {
    return width();
}

qreal SelectionGroup::GetItemHeight(const ListItems& /*items*/, int /*index*/) const {
    return height();
}

void SelectionGroup::SetCallbacks(Callback on_selected, Callback on_submitted) {
    on_selected_ = std::move(on_selected);
    on_submitted_ = std::move(on_submitted);
}

void SelectionGroup::SetData(const NavigableListView* owner, SharedListItems data) {
    owner_ = owner;
    data_ = std::move(data);
    // `SetDataIndex` ignores an equal index, so without this the same index in new data would not
    // be bound.
    data_index_ = -1;
    for (int index = 0; index < ItemCount(); ++index)
        items_[index]->Bind(*this, index);
}

void SelectionGroup::SetDataIndex(int index) {
    if (index == data_index_ || index < 0 || data_ == nullptr || index >= std::ssize(*data_))
        return;
    data_index_ = index;
    // The highlight may be the same as before, but the state hook must still run for the new item.
    state_applied_ = false;
    Refresh();
}

ListItem SelectionGroup::GetData() const {
    return data_index_ >= 0 ? (*data_)[data_index_] : ListItem();
}

void SelectionGroup::Refresh() {
    if (data_index_ < 0)
        return;
    OnBind(data_index_);
    for (int index = 0; index < ItemCount(); ++index)
        items_[index]->OnItemBind(data_index_, index);
}

void SelectionGroup::RefreshChildren() {
    OnRefresh();
    for (SelectableItem* item : GetAllInside<SelectableItem>(/*include_inactive=*/false))
        item->Refresh();
}

void SelectionGroup::SetSelectedIndex(int index) {
    if (index == selected_index_)
        return;
    selected_index_ = std::clamp(index, -1, ItemCount() - 1);
    dirty_ = true;
}

void SelectionGroup::ApplyState(bool highlighted, bool immediate) {
    if (highlighted && data_index_ < 0)
        return;
    // In a row without sub-elements, the 0 is clamped back to -1.
    SetSelectedIndex(highlighted ? std::max(selected_index_, 0) : -1);
    // Comes before the check below, as the sub-element can change while the row stays highlighted.
    if (std::exchange(dirty_, false))
        ApplyItemStates(highlighted, immediate);
    if (state_applied_ && highlighted == highlighted_)
        return;
    OnStateChanged(highlighted, immediate);
    state_applied_ = true;
    highlighted_ = highlighted;
}

void SelectionGroup::ApplyItemStates(bool highlighted, bool immediate) {
    for (int index = 0; index < ItemCount(); ++index)
        items_[index]->SetState(highlighted && index == selected_index_, immediate);
}

void SelectionGroup::Select(int index) {
    SetSelectedIndex(index);
    if (owner_ == nullptr)
        return;
    const bool two_steps = owner_->TwoStepSubmit();
    // With two steps, a click on a row that is not highlighted ends after the callback; only a
    // click on a highlighted one submits.
    if (two_steps && highlighted_)
        return SelectAndSubmit(index);

    const ListItem clicked = GetData();
    if (on_selected_)
        on_selected_(*this);
    // A listener may have rebuilt or scrolled the list, and so given this row to another item.
    if (!two_steps && GetData() == clicked)
        SelectAndSubmit(index);
}

void SelectionGroup::TrySelect(int index) {
    if (owner_ == nullptr || !owner_->HoverSelects())
        return;
    SetSelectedIndex(index);
    if (on_selected_)
        on_selected_(*this);
}

void SelectionGroup::SelectAndSubmit(int index) {
    SetSelectedIndex(index);
    OnSubmit();
    if (selected_index_ >= 0)
        items_[selected_index_]->OnItemSubmit();
    if (on_submitted_)
        on_submitted_(*this);
}

void SelectionGroup::OnHovered() {
    // A row with sub-elements leaves hovering to them; a -1 from here would make `ApplyState`
    // choose the first.
    if (HasNoItems())
        TrySelect(-1);
}

}  // namespace keyfold
