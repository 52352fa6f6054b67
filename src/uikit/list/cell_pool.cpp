/*
 * Keeps the cells in one vector, of which the first `size_` are in use and the rest are surplus.
 * Growing takes up the surplus before it calls the factory; shrinking hides and unbinds cells, and
 * a timer destroys them later.
 */
#include "uikit/list/cell_pool.h"

#include "uikit/list/selection_group.h"

namespace keyfold {

CellPool::CellPool(Scheduler& scheduler, Factory make_cell)
    : scheduler_(scheduler), make_cell_(std::move(make_cell)) {}

void CellPool::Resize(int size, int reserve) {
    while (std::ssize(cells_) < size)
        cells_.push_back(&make_cell_());
    size_ = size;
    reserve_ = reserve;
    for (SelectionGroup* surplus : std::span(cells_).subspan(size)) {
        surplus->SetActive(false);
        surplus->SetData(nullptr, nullptr);
    }
    if (std::ssize(cells_) > size)
        surplus_timer_ = scheduler_.CallAfter({}, [this] { DestroySurplus(); });
}

SelectionGroup* CellPool::CellShowing(int index) const {
    // `CellFor` divides by `size_`, so an empty pool must be ruled out first. With 4 cells, item 9
    // falls to cell 1, which counts only if it is bound to 9.
    return index >= 0 && size_ > 0 && CellFor(index).DataIndex() == index ? &CellFor(index) : nullptr;
}

void CellPool::DestroySurplus() {
    // The sizes are read when the timer fires, so cells taken into use again are spared. With 8
    // cells, a size of 3 and a reserve of 5, three go.
    for (; std::ssize(cells_) > std::max(size_, reserve_); cells_.pop_back())
        cells_.back()->DestroyImmediately();
}

}  // namespace keyfold
