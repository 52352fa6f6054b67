#pragma once

#include "uikit/list/list_item.h"

namespace keyfold {

/// A working copy of a list's items, and the selection that follows the edits.
class ListEditBatch {
public:
    ListEditBatch(SharedListItems shown, int selection);

    /// Both select the new item, and refuse one of another type than the first that is shown.
    void Append(ListItem item);
    /// The index is clamped to those of the shown items.
    void Insert(int index, ListItem item);
    void Remove(const ListItem& item);

    [[nodiscard]] const ListItems& Items() const { return items_; }
    [[nodiscard]] int Selection() const { return selection_; }

private:
    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
    void Add(int index, ListItem item);

    SharedListItems shown_;
    ListItems items_;
    int selection_;
};

}  // namespace keyfold
