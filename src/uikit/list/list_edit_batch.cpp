/*
 * Edits a copy, so the shared items stay as they are until the caller takes the result, and moves
 * the selection along with each edit.
 */
#include "uikit/list/list_edit_batch.h"

#include <algorithm>

namespace keyfold {

ListEditBatch::ListEditBatch(SharedListItems shown, int selection)
    : shown_(std::move(shown)), items_(*shown_), selection_(selection) {}

void ListEditBatch::Append(ListItem item) {
    Add(Count(), std::move(item));
}

void ListEditBatch::Insert(int index, ListItem item) {
    const int last_shown = static_cast<int>(shown_->size()) - 1;
    // With three items shown, index 9 becomes 2, and the new item lands before the last. With none
    // shown the bound is -1, which is raised to 0.
    Add(std::max(std::min({index, last_shown, Count()}), 0), std::move(item));
}

void ListEditBatch::Remove(const ListItem& item) {
    const auto found = std::ranges::find(items_, item);
    if (found == items_.end())
        return;
    // This must be known before `erase`, which invalidates `found`.
    const bool before_selection = found - items_.begin() < selection_;
    items_.erase(found);
    // With 4 selected, removing item 2 gives 3. Removing a selected last item selects the new last
    // one, and an emptied list gives -1.
    selection_ = before_selection ? selection_ - 1 : std::min(selection_, Count() - 1);
}

void ListEditBatch::Add(int index, ListItem item) {
    if (!shown_->empty() && !item.HasTypeOf(shown_->front()))
        return;
    items_.insert(items_.begin() + index, std::move(item));
    selection_ = index;
}

}  // namespace keyfold
