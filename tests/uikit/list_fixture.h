#pragma once

#include "tests/scene/scene_fixture.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/list/selection_group.h"

namespace keyfold {

/// A row for an item that is a number: the row's size.
class SizedRow : public SelectionGroup {
public:
    [[nodiscard]] qreal GetItemWidth(const ListItems& items, int index) const override {
        return GetItemHeight(items, index);
    }
    [[nodiscard]] qreal GetItemHeight(const ListItems& items, int index) const override {
        return *items[index].As<int>();
    }

    int binds = 0;
    int state_changes = 0;

private:
    void OnBind(int /*data_index*/) override { ++binds; }
    void OnStateChanged(bool /*highlighted*/, bool /*immediate*/) override { ++state_changes; }
};

/// A list of 400 by 400 units with 10 extra cells, whose rows have three sub-elements at their right.
class ListFixture : public SceneFixture {
protected:
    void Load(const QByteArray& settings = {});
    void Fill(int count, int size = 50);

    /// The cells that show items, in the order of their items; those in reserve are left out.
    [[nodiscard]] std::vector<SizedRow*> Cells() const;
    [[nodiscard]] SizedRow& Row(int index) const;
    /// The rows in view are the right ones, in the right places.
    void ExpectRowsInPlace() const;

    /// The events since the last call, as in "select(3,-1,true) action(3,1,false)". Those from a direction
    /// are marked with ">" and those from a scroll request with "?".
    [[nodiscard]] std::string TakeEvents();

    NavigableListView* list_ = nullptr;
    std::vector<std::shared_ptr<int>> items_;

private:
    QStringList events_;
};

}  // namespace keyfold
