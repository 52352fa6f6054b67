#pragma once

#include <functional>

#include "uikit/list/list_item.h"
#include "uikit/list/selectable_item.h"

namespace keyfold {

class NavigableListView;

/// One row of a list: bound to an item, highlighted or not, and with at most one of its sub-elements
/// selected. It draws nothing; subclasses override the hooks. The list sets its size and reuses it for other
/// items.
class SelectionGroup : public keyfold::Pressable {
    Q_OBJECT
    QML_ELEMENT
    /// The sub-elements, in the order of their indices: `items: [open, edit]`.
    Q_PROPERTY(QQmlListProperty<keyfold::SelectableItem> items READ ItemList)

public:
    using Callback = std::function<void(SelectionGroup& group)>;

    using Pressable::Pressable;

    /// The size of the row for an item, above 0; by default this group's own. A list asks an unbound,
    /// inactive group about every item whenever it is rebuilt, so the answer must be cheap.
    [[nodiscard]] virtual qreal GetItemWidth(const ListItems& items, int index) const;
    [[nodiscard]] virtual qreal GetItemHeight(const ListItems& items, int index) const;

    void SetCallbacks(Callback on_selected, Callback on_submitted);
    /// Leaves the group unbound.
    void SetData(const NavigableListView* owner, SharedListItems data);

    /// -1 while unbound.
    [[nodiscard]] int DataIndex() const { return data_index_; }
    /// Binds the group to another item. An index outside the data is ignored.
    void SetDataIndex(int index);
    /// No item while unbound.
    [[nodiscard]] ListItem GetData() const;
    /// Calls the bind hooks again, unless the group is unbound.
    void Refresh();
    /// Calls the refresh hooks of the group and of the active sub-elements inside it.
    void RefreshChildren();

    [[nodiscard]] int ItemCount() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] bool HasNoItems() const { return items_.empty(); }
    /// -1 stands for the row as a whole.
    [[nodiscard]] int SelectedIndex() const { return selected_index_; }
    /// Clamps the index. The sub-elements hear of it at the next `ApplyState`.
    void SetSelectedIndex(int index);

    [[nodiscard]] bool IsHighlighted() const { return highlighted_; }
    /// A highlighted row has a selected sub-element if it has any, and any other row has none. The hooks are
    /// called on a change, and the first time after a binding.
    void ApplyState(bool highlighted, bool immediate);
    void ApplyItemStates(bool highlighted, bool immediate);

    /// A click: selects and submits, in one step or in two as the owner says.
    void Select(int index);
    /// A hover: selects if the owner says so.
    void TrySelect(int index);
    void SelectAndSubmit(int index);
    void OnClicked() { Select(-1); }
    void OnHovered();

protected:
    virtual void OnRefresh() {}
    virtual void OnStateChanged(bool /*highlighted*/, bool /*immediate*/) {}
    virtual void OnBind(int /*data_index*/) {}
    virtual void OnSubmit() {}

    void OnPointerClick() override { OnClicked(); }
    void OnPointerEnter() override { OnHovered(); }

private:
    [[nodiscard]] QQmlListProperty<SelectableItem> ItemList() { return {this, &items_}; }

    QList<SelectableItem*> items_;
    Callback on_selected_;
    Callback on_submitted_;
    const NavigableListView* owner_ = nullptr;
    SharedListItems data_;
    int data_index_ = -1;
    int selected_index_ = -1;
    bool state_applied_ = false;
    bool highlighted_ = false;
    bool dirty_ = false;
};

}  // namespace keyfold
