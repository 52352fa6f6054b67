/*
 * Stores the edges between items as running sums, one more than there are items, so that positions
 * are simple lookups and a search by position is binary. A start padding of 10 and sizes of 20 and
 * 30 give the edges 10, 30 and 60.
 */
#include "uikit/list/list_layout.h"

#include <algorithm>

namespace keyfold {
namespace {

/// One at either end of the viewport.
constexpr int kPartlyVisibleCells = 2;

}  // namespace

ListLayout::ListLayout(int count, const std::function<double(int index)>& size_of, double padding_start,
                       double padding_end)
    : edges_{padding_start}, padding_end_(padding_end) {
    edges_.reserve(count + 1);
    for (int index = 0; index < count; ++index) {
        // The minimum keeps the edges ascending for the search, and `smallest_` above 0 for the
        // division in `PoolSize`.
        const double size = std::max(1.0, size_of(index));
        smallest_ = index == 0 ? size : std::min(smallest_, size);
        edges_.push_back(edges_.back() + size);
    }
}

// The first edge is no end and is skipped, so a place among the ends is an item's index. With ends
// at 30 and 60, position 30 gives item 1 and position 60 gives 2, the count.
int ListLayout::FirstEndingAfter(double position) const {
    const auto ends = std::next(edges_.begin());
    return static_cast<int>(std::upper_bound(ends, edges_.end(), position) - ends);
}

// A viewport of 100 with a smallest item of 30 takes 3 + 2 cells, plus the extra ones.
int ListLayout::PoolSize(double viewport, int extra_cells) const {
    const int filling = static_cast<int>(std::max(viewport, 0.0) / smallest_);
    return std::min(Count(), extra_cells + filling + kPartlyVisibleCells);
}

}  // namespace keyfold
