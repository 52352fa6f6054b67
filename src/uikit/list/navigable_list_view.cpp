/*
 * Shows a long list through a small pool of cells, which are moved and bound to other items as it
 * scrolls. A rebuild measures the items into a layout, fits the pool to the viewport and places
 * the cells; scrolling only places them again, while a resize fits the pool first. Edits gather in
 * a batch, and committing it is a rebuild followed by a jump to the batch's selection. The pool
 * must be fitted before cells are placed, since its size decides which cell shows which item.
 */
#include "uikit/list/navigable_list_view.h"

#include <algorithm>
#include <stdexcept>

#include "scene/stage.h"
#include "uikit/list/selection_group.h"

namespace keyfold {

// Takes effect once. Without a prefab it leaves no trace, so a later call can still succeed; once
// there is a pool, further calls return at once. `Rebuild` can therefore pass 0 without overriding
// an earlier `extra_cells`.
void NavigableListView::Init(int extra_cells) {
    if (cell_prefab_ == nullptr || pool_)
        return;
    extra_cells_ = extra_cells;
    // `Measure` asks this instance for the sizes of items. It stands outside the pool, because a
    // rebuild measures while the pool is empty.
    prototype_ = &InstantiatePrefab();
    pool_.emplace(GetStage().GetScheduler(), [this]() -> SelectionGroup& { return MakeCell(); });
    SetupScrollbar();
    connect(this, &ScrollView::valueChanged, this, &NavigableListView::OnScrolled);
    connect(this, &ScrollView::steered, this, &NavigableListView::StopAutomaticScrolling);
    connect(this, &ScrollView::dragEnded, this, &NavigableListView::RestartSnap);
}

void NavigableListView::Rebuild(ListItems items) {
    Init(0);
    if (!pool_)
        return;
    // Not being ready keeps the old items from being bound on the way back to the start.
    items_ = nullptr;
    request_.reset();
    StopAutomaticScrolling();
    SetOffset(0);
    // Emptying the pool unbinds its cells, so that `FitPool` gives them the new items. The same
    // cells are taken up again within this call.
    pool_->Resize(0, cell_reserve_);

    items_ = std::make_shared<const ListItems>(std::move(items));
    // A selection of 7 becomes 2 in a list of three items, and -1 in an empty one.
    selected_ = std::min(selected_, static_cast<int>(items_->size()) - 1);
    sub_index_ = -1;
    Measure();
    UpdateVisibleCells(/*force=*/true);
}

void NavigableListView::RefreshAll(bool include_inactive) {
    RefreshWhere([](const SelectionGroup&) { return true; }, include_inactive);
}

void NavigableListView::RefreshIndex(int index, bool include_inactive) {
    RefreshWhere([index](const SelectionGroup& cell) { return cell.DataIndex() == index; }, include_inactive);
}

void NavigableListView::RefreshItem(const ListItem& item, bool include_inactive) {
    RefreshWhere([&item](const SelectionGroup& cell) { return cell.GetData() == item; }, include_inactive);
}

// A second call drops the open batch and starts again from the shown items. If the list is not
// ready there is no batch: pending edits are then ignored, and `CommitEdit` clears the list.
void NavigableListView::BeginEdit() {
    if (IsReady())
        batch_.emplace(items_, selected_);
}

void NavigableListView::AppendPending(ListItem item) {
    if (batch_)
        batch_->Append(std::move(item));
}

void NavigableListView::InsertPending(int index, ListItem item) {
    if (batch_)
        batch_->Insert(index, std::move(item));
}

void NavigableListView::RemovePending(const ListItem& item) {
    if (batch_)
        batch_->Remove(item);
}

void NavigableListView::CommitEdit() {
    const std::optional<ListEditBatch> batch = std::exchange(batch_, std::nullopt);
    if (!batch)
        return Clear();
    Rebuild(batch->Items());
    // The rebuild has gone back to the start and merely clamped the old selection, so the batch's
    // own is applied after it.
    ScrollTo(batch->Selection(), ScrollMode::Jump);
}

void NavigableListView::geometryChange(const QRectF& now, const QRectF& before) {
    const bool resized = IsReady() && now.size() != before.size();
    // First, because the base class may move the content, which takes enough cells.
    if (resized)
        FitPool();
    ScrollView::geometryChange(now, before);
    if (resized)
        UpdateVisibleCells(/*force=*/current_cell_ == nullptr);
}

SelectionGroup& NavigableListView::InstantiatePrefab() {
    auto* group =
        qobject_cast<SelectionGroup*>(&GetStage().Instantiate(*cell_prefab_, *this, {{"active", false}}));
    // `Init` makes the prototype first, so a wrong prefab fails there, before there is a pool.
    if (group == nullptr)
        throw std::logic_error("the root of a list's cell is no SelectionGroup");
    return *group;
}

SelectionGroup& NavigableListView::MakeCell() {
    SelectionGroup& cell = InstantiatePrefab();
    cell.RefreshChildren();
    cell.SetCallbacks([this](SelectionGroup& group) { OnGroupSelected(group); },
                      [this](SelectionGroup& group) { OnGroupSubmitted(group); });
    return cell;
}

void NavigableListView::Measure() {
    const auto size_of = [this](int index) {
        return IsHorizontal() ? prototype_->GetItemWidth(*items_, index)
                              : prototype_->GetItemHeight(*items_, index);
    };
    layout_ = ListLayout(static_cast<int>(items_->size()), size_of, padding_start_, padding_end_);
    FitPool();
    // This comes last: a new length can move the content, and `OnScrolled` then needs a layout and
    // a pool that fit each other.
    SetContentLength(layout_.ContentSize());
}

void NavigableListView::FitPool() {
    const int size = layout_.PoolSize(ViewportLength(), extra_cells_);
    // Only items that outnumber the cells show how many the viewport takes; a shorter list keeps that many in
    // reserve, so that a search that widens again need not make them anew.
    if (size < layout_.Count())
        cell_reserve_ = size;
    // With 200 items and room for 12 cells, size and reserve are both 12. Narrowed to 4 items, the
    // size is 4 and the reserve stays 12, so eight cells wait unbound.
    pool_->Resize(size, cell_reserve_);
    for (SelectionGroup* cell : pool_->Cells()) {
        // Cells that already show an item keep it, so a resize binds only those newly taken into
        // use.
        if (cell->DataIndex() < 0)
            cell->SetData(this, items_);
    }
}

void NavigableListView::UpdateVisibleCells(bool force) {
    // Near the end the run of cells is held back so as not to pass the last item: with 20 items, 6
    // cells and item 17 the first in view, it covers 14 to 19. The pool never outnumbers the
    // items, so the start is not negative.
    const int first = std::min(layout_.FirstEndingAfter(Offset()), Count() - pool_->Size());
    for (int index = first; index < first + pool_->Size(); ++index)
        PlaceCell(pool_->CellFor(index), index);
    UpdateSelectionVisuals(force ? -1 : selected_);
}

void NavigableListView::PlaceCell(SelectionGroup& cell, int index) {
    // An item keeps its cell while it stays in the run. When a run of 6 moves from 3 to 4, only
    // the cell of item 3 is bound anew, to item 9.
    if (cell.DataIndex() != index) {
        // This ends a press on the cell, which would otherwise become a click on another item.
        cell.SetActive(false);
        cell.SetDataIndex(index);
    }
    // An item that merely touches an edge of the viewport is out of view, which agrees with
    // `FirstEndingAfter`.
    const bool in_view = layout_.End(index) > Offset() && layout_.Start(index) < Offset() + ViewportLength();
    if (in_view) {
        const qreal start = ToViewport(layout_.Start(index));
        const qreal size = layout_.Size(index);
        cell.setPosition(IsHorizontal() ? QPointF(start, 0) : QPointF(0, start));
        cell.setSize(IsHorizontal() ? QSizeF(size, height()) : QSizeF(width(), size));
    }
    // A cell out of view stays bound but inactive, and gets its place once its item scrolls in.
    cell.SetActive(in_view);
}

void NavigableListView::OnScrolled() {
    if (!IsReady())
        return;
    UpdateVisibleCells(/*force=*/false);
    GetStage().RequestFrame();
}

void NavigableListView::RefreshWhere(const std::function<bool(const SelectionGroup&)>& matches,
                                     bool include_inactive) {
    if (!IsReady())
        return;
    for (SelectionGroup* cell : pool_->Cells()) {
        // Since cells out of view are inactive, `include_inactive` decides whether they are
        // refreshed too.
        if ((include_inactive || cell->IsActiveInHierarchy()) && matches(*cell))
            cell->Refresh();
    }
    // Even a single changed item calls for measuring the whole list, because its new size shifts
    // the edges of those after it.
    Measure();
    UpdateVisibleCells(/*force=*/current_cell_ == nullptr);
}

}  // namespace keyfold
