/*
 * Checks how the list shares a small pool of cells among many items: how large the pool is, which
 * cells survive a refill, where rows lie and when they are bound again. The tests change items_
 * directly or through Fill and then tell the list, which does not notice a changed number by
 * itself. Some checks come before a frame and others after it, because rows are placed at once
 * while the pool is adjusted in a frame. The last tests cover edits and refills that happen around
 * a selection or a click.
 */
#include "tests/uikit/list_fixture.h"

namespace keyfold {
namespace {

using ListViewTest = ListFixture;

TEST_F(ListViewTest, ThePoolFollowsTheSmallestItemTheCountAndTheViewport) {
    Load();
    // The pool holds the whole rows that fit, two more and the ten extra cells, but no more than
    // there are items: 400 / 50 + 2 + 10 = 20.
    for (const auto& [count, cells] : {std::pair(1000, 20), {5, 5}, {0, 0}, {100'000, 20}}) {
        Fill(count);
        ui_.Frames();
        EXPECT_EQ(Cells().size(), cells);
    }
    *items_.back() = 40;
    // One item of 40 at the far end is enough to enlarge the pool: 400 / 40 + 2 + 10 = 22.
    list_->SetData(items_);
    EXPECT_EQ(Cells().size(), 22);

    // Goes to the end of the list, so the resizing below is tried where no further rows follow.
    list_->SetNormalizedPosition(0);
    for (const auto& [height, cells] : {std::pair(1200, 42), {100, 14}}) {
        list_->setHeight(height);
        // Rows must be right immediately after the resize, before the frame that settles the
        // number of cells.
        ExpectRowsInPlace();
        ui_.Frames();
        EXPECT_EQ(Cells().size(), cells);
    }
}

TEST_F(ListViewTest, ClearingAndFillingKeepsTheCellsButNotTheOldItems) {
    Load();
    Fill(100);
    const std::vector<SizedRow*> cells = Cells();
    // Becomes null if the cell is destroyed, which tells a kept cell from a new one at the same
    // address.
    const QPointer<SizedRow> first = cells.front();
    const std::weak_ptr<int> old_item = items_.front();
    list_->SetOffset(1000);
    // Leaves a request waiting, which Clear must drop: it may neither scroll the new items nor
    // send an event.
    list_->ScrollTo(90, ScrollMode::Jump);

    list_->Clear();
    Fill(30);
    ui_.Frames();
    EXPECT_TRUE(first != nullptr && Cells() == cells);
    // Expires only when the list, its cells and the fixture have all let go of the item.
    EXPECT_TRUE(old_item.expired());
    EXPECT_EQ(list_->Offset(), 0);
    EXPECT_EQ(TakeEvents(), "");
    ExpectRowsInPlace();
}

TEST_F(ListViewTest, AListWithFewerItemsThanRoomKeepsItsCellsForTheNextFill) {
    Load();
    Fill(100);
    const std::vector<SizedRow*> cells = Cells();
    for (const int count : {0, 3}) {
        Fill(count);
        ui_.Frames(2);
        EXPECT_EQ(Cells().size(), count);
        Fill(100);
        ui_.Frames();
        // Comparing the pointers shows that the same cells came back, in the same order, and not
        // merely as many.
        EXPECT_EQ(Cells(), cells);
    }
    list_->setHeight(100);
    ui_.Frames(2);
    // Puts every cell in reserve, so the count below shows how many are kept when none is needed.
    Fill(0);
    ui_.Frames(2);
    // The prototype, which sizes the items, is one more.
    EXPECT_EQ(list_->findChildren<SizedRow*>().size(), 14 + 1) << "the reserve follows the viewport";
}

TEST_F(ListViewTest, RowsOfMixedSizesStayInPlaceAlongEitherAxis) {
    for (const QByteArray horizontal : {"false", "true"}) {
        Load("paddingStart: 30; paddingEnd: 70; horizontal: " + horizontal);
        Fill(60);
        for (int index = 0; index < 60; index += 3)
            *items_[index] = 110;
        list_->SetData(items_);
        EXPECT_EQ(list_->ContentLength(), 30 + 20 * 110 + 40 * 50 + 70);
        // The first row ends at 30 + 110 = 140, so it is barely in view at 139 and gone at 140.
        // 9999 lies beyond the content's 4300 units, and 10 comes back from there.
        for (const qreal offset : {0, 139, 140, 1500, 1450, 9999, 10}) {
            list_->SetOffset(offset);
            ExpectRowsInPlace();
        }
    }
}

TEST_F(ListViewTest, ScrollsPixelByPixelFarDownAndRebindsOnlyWhatEnters) {
    Load();
    Fill(100'000, 250);
    // Above 16,777,216 a float can no longer hold every whole number, so a position kept in one
    // would make rows jump here.
    list_->SetOffset(24'000'010);
    const SizedRow& row = Row(96'001);
    const int binds = row.binds;
    const qreal top = row.mapToScene({}).y();
    for (int pixels = 1; pixels < 200; ++pixels) {
        list_->SetOffset(list_->Offset() + 1 / stage_.Canvas().scale());
        // The row has to move by exactly one whole pixel at each step, without gathering rounding
        // errors.
        ASSERT_NEAR(row.mapToScene({}).y(), std::round(top) - pixels, 1e-3);
    }
    EXPECT_EQ(row.binds, binds);
}

TEST_F(ListViewTest, ARefreshReachesItsCellsAndFollowsANewSize) {
    Load();
    Fill(100);
    const auto binds = [&] { return std::pair(Row(2).binds, Row(15).binds); };
    list_->RefreshAll(false);
    // Row 15 has a cell but starts at 750, outside the viewport of 400, so a refresh with false
    // leaves it alone.
    EXPECT_EQ(binds(), std::pair(2, 1));
    list_->RefreshIndex(15, true);
    // Neither item 99, which has no cell, nor the unknown item in the next line may cause a bind.
    list_->RefreshItem(items_[99], true);
    list_->RefreshItem(std::make_shared<int>(50), true);
    EXPECT_EQ(binds(), std::pair(2, 2));

    list_->SetOffset(20);
    *items_[2] = 120;
    // The refresh measures the item again, so the rows after it move while the offset stays.
    list_->RefreshItem(items_[2], true);
    EXPECT_EQ(binds(), std::pair(3, 2));
    EXPECT_EQ(list_->Offset(), 20);
    ExpectRowsInPlace();
}

TEST_F(ListViewTest, AnEditBatchCarriesTheSelectionAlong) {
    Load();
    const auto fresh = std::make_shared<int>(50);
    struct Case {
        int selected;
        std::function<void()> edit;
        int count_after;
        int selected_after;
    };
    // Removing item 0 moves selection 2 to 1; removing the selected item hands it to the next, or
    // to the previous at the end. A new item becomes the selected one. Index 99 is limited to 4,
    // before the old last item, and -3 to 0. Unknown items and items of another type change
    // nothing.
    const std::vector<Case> cases{
        {2, [&] { list_->RemovePending(items_[0]); }, 4, 1},
        {2, [&] { list_->RemovePending(items_[2]); }, 4, 2},
        {4, [&] { list_->RemovePending(items_[4]); }, 4, 3},
        {-1, [&] { list_->RemovePending(items_[1]); }, 4, -1},
        {2, [&] { list_->RemovePending(fresh); }, 5, 2},
        {2, [&] { list_->AppendPending(fresh); }, 6, 5},
        {2, [&] { list_->InsertPending(99, fresh); }, 6, 4},
        {2, [&] { list_->InsertPending(-3, fresh); }, 6, 0},
        {2, [&] { list_->AppendPending(std::make_shared<char>()); }, 5, 2},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(&expected - cases.data());
        Fill(5);
        list_->SetSelected(expected.selected);
        list_->BeginEdit();
        expected.edit();
        // Edits only wait until the commit, so the count is still the old one.
        EXPECT_EQ(list_->Count(), 5);
        list_->CommitEdit();
        ui_.Frames();
        EXPECT_EQ(list_->Count(), expected.count_after);
        EXPECT_EQ(list_->CurrentIndex(), expected.selected_after);
        EXPECT_EQ(list_->GetSelectedItem() == fresh, expected.count_after == 6);
    }
}

TEST_F(ListViewTest, ARebuildNeverTurnsAClickIntoAnActionOnAnotherItem) {
    Load();
    Fill(10);
    const QPoint point = ui_.CentreOf(Row(3));
    ui_.Press(point);
    // Replaces the items between press and release. The row under the pointer now shows another
    // item, so no click may result.
    Fill(10);
    ui_.Release(point);
    EXPECT_EQ(TakeEvents(), "");

    // Refills the list while it is still handling the click: 10 items become 6, then 2. The action
    // that would follow must be dropped, since its item is gone.
    QObject::connect(list_, &NavigableListView::selectionChanged, [&] { Fill(list_->Count() - 4); });
    ui_.Click(Row(3));
    ui_.Click(Row(5));
    EXPECT_EQ(TakeEvents(), "select(3,-1,true) select(5,-1,true)");
    EXPECT_EQ(Cells().size(), 2);
}

}  // namespace
}  // namespace keyfold
