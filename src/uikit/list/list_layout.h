#pragma once

#include <functional>
#include <vector>

namespace keyfold {

/// Where the items of a list lie along its axis, measured from the start of the content.
class ListLayout {
public:
    ListLayout() = default;
    /// A size below 1 counts as 1.
    ListLayout(int count, const std::function<double(int index)>& size_of, double padding_start,
               double padding_end);

    [[nodiscard]] int Count() const { return static_cast<int>(edges_.size()) - 1; }
    [[nodiscard]] double ContentSize() const { return edges_.back() + padding_end_; }

    [[nodiscard]] double Start(int index) const { return edges_[index]; }
    [[nodiscard]] double End(int index) const { return edges_[index + 1]; }
    [[nodiscard]] double Size(int index) const { return End(index) - Start(index); }
    [[nodiscard]] double Centre(int index) const { return (Start(index) + End(index)) / 2; }

    /// The first item that ends beyond `position`; `Count` when there is none.
    [[nodiscard]] int FirstEndingAfter(double position) const;
    /// Enough cells to fill a viewport with the smallest items, and `extra_cells` more; at most one an item.
    [[nodiscard]] int PoolSize(double viewport, int extra_cells) const;

private:
    std::vector<double> edges_{0};
    double padding_end_ = 0;
    double smallest_ = 1;
};

}  // namespace keyfold
