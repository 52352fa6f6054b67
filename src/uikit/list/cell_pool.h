#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/scheduler.h"

namespace keyfold {

class SelectionGroup;

/// The cells of a list. Any run of as many consecutive items as there are cells has a cell for each item.
class CellPool {
public:
    using Factory = std::function<SelectionGroup&()>;

    CellPool(Scheduler& scheduler, Factory make_cell);

    /// Cells are dear to make, so a surplus is only destroyed once the current event is over: a list that is
    /// cleared and filled again keeps its cells. Up to `reserve` cells outlive the event too, unbound, for a
    /// list that shows fewer items than it has room for.
    void Resize(int size, int reserve = 0);

    [[nodiscard]] int Size() const { return size_; }
    [[nodiscard]] std::span<SelectionGroup* const> Cells() const { return std::span(cells_).first(size_); }

    /// The cell whose turn it is to show this item. The pool must not be empty.
    [[nodiscard]] SelectionGroup& CellFor(int index) const { return *cells_[index % size_]; }
    /// The cell that is bound to this item, or null.
    [[nodiscard]] SelectionGroup* CellShowing(int index) const;

private:
    void DestroySurplus();

    Scheduler& scheduler_;
    Factory make_cell_;
    std::vector<SelectionGroup*> cells_;
    int size_ = 0;
    int reserve_ = 0;
    Timer surplus_timer_;
};

}  // namespace keyfold
