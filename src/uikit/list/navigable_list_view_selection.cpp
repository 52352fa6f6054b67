/*
 * Keeps one row selected and turns input and scroll requests into moves of that selection.
 * `ScrollTo` only stores a request; `Navigate`, run every frame, asks the listeners for a
 * direction, handles it, carries out the request and advances the eased scroll. Directions and
 * requests meet in `MoveSelection`, which highlights, scrolls and raises the signals, while
 * `OnGroupSelected` takes a row's own selection without scrolling. `selected_` stays when no cell
 * shows its row; `current_cell_` is then null.
 */
#include <algorithm>

#include "scene/stage.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/list/selection_group.h"

namespace keyfold {
namespace {

using enum NavigationDirection;

/// Two opposite directions.
struct Axis {
    NavigationDirection back;
    NavigationDirection forward;

    [[nodiscard]] int StepOf(NavigationDirection direction) const {
        return direction == forward ? 1 : direction == back ? -1 : 0;
    }
};

struct Controls {
    Axis items;
    Axis pages;
    Axis sub_items;
};

constexpr Controls kVertical{{MoveUp, MoveDown}, {PageUp, PageDown}, {MoveLeft, MoveRight}};
constexpr Controls kHorizontal{{MoveLeft, MoveRight}, {PageLeft, PageRight}, {MoveUp, MoveDown}};

}  // namespace

ListItem NavigableListView::GetSelectedItem() const {
    return IsReady() && CurrentIndex() >= 0 ? (*items_)[CurrentIndex()] : ListItem();
}

void NavigableListView::SetSelected(int index) {
    selected_ = std::clamp(index, -1, Count() - 1);
    if (IsReady())
        UpdateSelectionVisuals(selected_);
}

void NavigableListView::SelectSubItem(int index) {
    if (current_cell_ == nullptr)
        return;
    // `std::clamp` would not do: in a row with no sub-elements its upper bound would lie below the
    // lower one. Here the result is then -1. With three sub-elements, index 3 gives 2, so nothing
    // wraps.
    sub_index_ = std::min(std::max(index, 0), current_cell_->ItemCount() - 1);
    current_cell_->SetSelectedIndex(sub_index_);
    current_cell_->ApplyState(true, false);
}

void NavigableListView::MoveSubItem(int delta) {
    if (current_cell_ != nullptr)
        SelectSubItem(current_cell_->SelectedIndex() + delta);
}

void NavigableListView::SubmitHighlighted() {
    if (current_cell_ != nullptr)
        current_cell_->SelectAndSubmit(current_cell_->SelectedIndex());
}

void NavigableListView::FireItemEvent(int index, int sub_index, bool flag) {
    if (index < 0 || index >= Count())
        return;
    sub_index_ = sub_index;
    Q_EMIT itemAction({items_, index, sub_index, flag, ListEventSource::Row});
    if (block_input_after_action_)
        SetInteractable(false);
}

void NavigableListView::ScrollTo(int index, ScrollMode mode) {
    if (index < 0 || Count() == 0)
        return;
    request_ = {std::min(index, Count() - 1), mode};
    // The new row starts afresh: `ApplyState` turns -1 into its first sub-element.
    sub_index_ = -1;
    GetStage().RequestFrame();
}

void NavigableListView::ScrollToItem(const ListItem& item, ScrollMode mode) {
    if (!IsReady())
        return;
    if (const auto found = std::ranges::find(*items_, item); found != items_->end())
        ScrollTo(static_cast<int>(found - items_->begin()), mode);
}

void NavigableListView::ScrollBy(int delta, ScrollMode mode) {
    // Counting from a pending request lets calls add up within a frame: from row 3, two calls with
    // 1 ask for 4 and then 5.
    ScrollTo(std::max(CurrentIndex() + delta, 0), mode);
}

void NavigableListView::Navigate() {
    if (!IsReady())
        return;
    NavigationEvent event;
    // The event lives on the stack, so a listener must fill in the direction before the signal
    // returns. The steps below run even with the input off, so requests made in code are still
    // carried out.
    if (IsInputActive())
        Q_EMIT navigating(&event);

    if (event.direction == NavigationDirection::SubmitHighlighted)
        SubmitHighlighted();
    else if (event.direction == Activate)
        FireItemEvent(selected_, -1, true);
    else if (!request_)
        Follow(event.direction);

    // Emptied before the move, so that a request made by a listener during the signals is kept for
    // the next frame.
    if (const std::optional<Request> request = std::exchange(request_, std::nullopt))
        MoveSelection(*request, ListEventSource::ScrollRequest);
    if (eased_scroll_ && !Advance(*eased_scroll_))
        eased_scroll_.reset();
    UpdateScrollbarVisibility();
}

void NavigableListView::Follow(NavigationDirection direction) {
    const Controls& controls = IsHorizontal() ? kHorizontal : kVertical;
    if (const int sub_step = controls.sub_items.StepOf(direction); sub_step != 0)
        return MoveSubItem(sub_step);
    const int step = controls.items.StepOf(direction) + controls.pages.StepOf(direction) * page_step_;
    if (step == 0 || Count() == 0)
        return;
    // In 100 rows, `PageDown` from 95 with a step of 10 gives 105, clamped to 99; pressed again,
    // it changes nothing and raises no signal. With nothing selected, `MoveUp` gives -2 and so row
    // 0.
    if (const int index = std::clamp(selected_ + step, 0, Count() - 1); index != selected_)
        MoveSelection({index, ScrollMode::Animated}, ListEventSource::Direction);
}

void NavigableListView::MoveSelection(Request request, ListEventSource source) {
    SetSelected(request.index);
    const bool animated = request.mode == ScrollMode::Animated;
    if (!animated && request.mode != ScrollMode::Jump)
        return;

    StopAutomaticScrolling();
    if (animated) {
        immediate_highlight_ = true;
        eased_scroll_ = {Offset(), OffsetOf(selected_), Now()};
    } else {
        SetOffset(OffsetOf(selected_));
    }

    ListItemEvent event{items_, selected_, sub_index_, animated, source};
    Q_EMIT selectionChanged(event);
    event.flag = false;
    if (!two_step_submit_)
        Q_EMIT itemAction(event);
}

void NavigableListView::UpdateSelectionVisuals(int index) {
    current_cell_ = pool_->CellShowing(index);
    for (SelectionGroup* cell : pool_->Cells()) {
        if (cell == current_cell_) {
            cell->SetSelectedIndex(sub_index_);
            // The flag is spent only on a cell that shows the row; until one does, it waits for a
            // later update.
            cell->ApplyState(true, std::exchange(immediate_highlight_, false));
        } else {
            cell->ApplyState(false, true);
        }
    }
}

void NavigableListView::OnGroupSelected(SelectionGroup& group) {
    // Rows that slide under a resting pointer during an eased scroll must not take the selection
    // from its target.
    if (eased_scroll_)
        return;
    current_cell_ = &group;
    for (SelectionGroup* cell : pool_->Cells())
        cell->ApplyState(cell == &group, true);
    if (std::exchange(selected_, group.DataIndex()) != group.DataIndex())
        Q_EMIT selectionChanged({items_, selected_, sub_index_, true, ListEventSource::Row});
}

void NavigableListView::OnGroupSubmitted(SelectionGroup& group) {
    FireItemEvent(group.DataIndex(), group.SelectedIndex(), false);
}

}  // namespace keyfold
