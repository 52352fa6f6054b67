/*
 * Drives the list by clicks, hovering, directions, scroll requests and flicks, and compares the
 * logged events with the exact text expected. Go answers the list's own question for a direction,
 * as a key or stick would. TakeEvents empties the log, so each expectation covers only what
 * happened since the one before. The second number in an event is the sub-element, with -1 for the
 * row itself.
 */
#include "scene/scroll_bar.h"
#include "tests/uikit/list_fixture.h"

namespace keyfold {
namespace {

using enum NavigationDirection;

class ListNavigationTest : public ListFixture {
protected:
    void Go(NavigationDirection direction) {
        // The listener is the context of the connection, which therefore ends with this call;
        // otherwise an old direction would keep answering in later frames.
        const QObject listener;
        QObject::connect(list_, &NavigableListView::navigating, &listener,
                         [direction](NavigationEvent* event) { event->direction = direction; });
        ui_.Frames();
    }

    // The names repeat in every row, so the search has to start at the wanted one.
    SelectableItem& Part(int row, const QString& name) { return ui_.Find<SelectableItem>(name, &Row(row)); }
};

TEST_F(ListNavigationTest, AClickSelectsAndSubmits) {
    Load("blockInputAfterAction: true");
    Fill(100);
    ui_.Click(Part(3, "b"));
    // The action just sent has blocked the list, so this click leaves no event until
    // SetInteractable lets input in again.
    ui_.Click(Row(4));
    EXPECT_EQ(TakeEvents(), "select(3,-1,true) action(3,1,false)");
    EXPECT_TRUE(Part(3, "b").GetState() && !Part(3, "a").GetState());

    list_->SetInteractable(true);
    ui_.Click(Row(4));
    // The selection still carries sub-element 1 from the earlier click, while the action tells -1
    // because the row itself was clicked.
    EXPECT_EQ(TakeEvents(), "select(4,1,true) action(4,-1,false)");
    EXPECT_FALSE(Row(3).IsHighlighted() || Part(3, "b").GetState());
}

TEST_F(ListNavigationTest, TwoStepsAndHoverOnlyHighlightAtFirst) {
    Load("twoStepSubmit: true");
    Fill(100);
    ui_.Click(Row(3));
    EXPECT_EQ(TakeEvents(), "select(3,-1,true)");
    ui_.Click(Row(3));
    list_->ScrollTo(1, ScrollMode::Jump);
    ui_.Frames();
    // The second click on the selected row acts. The jump that follows selects row 1 but, in
    // two-step mode, sends no action.
    EXPECT_EQ(TakeEvents(), "action(3,-1,false) ?select(1,-1,false)");

    list_->setProperty("hoverSelects", true);
    ui_.MoveTo(ui_.CentreOf(Row(5)));
    EXPECT_EQ(TakeEvents(), "");
    ui_.MoveTo(ui_.CentreOf(Part(5, "c")));
    // The event tells the sub-element from before the move, -1; only afterwards is "c", at index
    // 2, the selected one.
    EXPECT_EQ(TakeEvents(), "select(5,-1,true)");
    EXPECT_EQ(Row(5).SelectedIndex(), 2);
}

TEST_F(ListNavigationTest, TheHighlightBelongsToTheItemNotToTheCell) {
    Load();
    Fill(100);
    list_->SetSelected(3);
    const SizedRow& cell = Row(3);
    const int changes = cell.state_changes;
    // The row stays in view with the same cell, so it must not be told its state again.
    list_->SetOffset(10);
    EXPECT_EQ(cell.state_changes, changes);

    // Rows are 50 high, so row 20 is now at the top and row 3 has no cell. The selection has to
    // survive without one.
    list_->SetOffset(1000);
    list_->SelectSubItem(1);
    EXPECT_FALSE(cell.IsHighlighted());
    EXPECT_EQ(list_->GetSelectedCellObject(), nullptr);
    list_->SetOffset(0);
    EXPECT_TRUE(Row(3).IsHighlighted());
}

TEST_F(ListNavigationTest, DirectionsMoveByItemsPagesAndSubElements) {
    Load();
    // With no items, a direction has nothing to select and must pass without an event.
    Fill(0);
    Go(MoveDown);
    Go(Activate);
    EXPECT_EQ(TakeEvents(), "");

    Fill(12);
    // A page is ten items: 1 + 10 = 11, and later 11 - 10 = 1. MoveDown on the last item does not
    // wrap. The three MoveRight steps go silently from -1 to sub-element 2, which the next submit
    // and PageUp then carry.
    const std::vector<std::pair<NavigationDirection, std::string>> steps{
        {MoveUp, ">select(0,-1,true) >action(0,-1,false)"},
        {MoveDown, ">select(1,-1,true) >action(1,-1,false)"},
        {PageDown, ">select(11,-1,true) >action(11,-1,false)"},
        {MoveDown, ""},
        {PageLeft, ""},
        {MoveRight, ""},
        {MoveRight, ""},
        {MoveRight, ""},
        {SubmitHighlighted, "action(11,2,false)"},
        {PageUp, ">select(1,2,true) >action(1,2,false)"},
        {Activate, "action(1,-1,true)"},
    };
    for (const auto& [direction, events] : steps) {
        Go(direction);
        EXPECT_EQ(TakeEvents(), events);
    }
    stage_.Canvas().SetInteractive(false);
    Go(MoveDown);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(ListNavigationTest, AHorizontalListTakesTheOtherDirections) {
    Load("horizontal: true; pageStep: 4");
    Fill(12);
    // The steps give item 0, item 0 + 4 = 4, sub-element 0, item 3 and sub-element 1.
    for (const NavigationDirection direction : {MoveRight, PageRight, PageDown, MoveLeft, MoveDown})
        Go(direction);
    EXPECT_EQ(list_->CurrentIndex(), 3);
    EXPECT_EQ(Row(3).SelectedIndex(), 1);
    EXPECT_EQ(list_->NormalizedPositionOf(11), 1);
}

TEST_F(ListNavigationTest, ARequestJumpsOrEasesToTheCentre) {
    Load();
    Fill(20);
    // An index past the end becomes the last one, 19, and the selection changes before any frame
    // runs.
    list_->ScrollTo(50, ScrollMode::Jump);
    EXPECT_EQ(list_->GetSelectedItem(), items_[19]);
    list_->ScrollBy(-9, ScrollMode::Jump);
    ui_.Advance(20ms);
    // Item 10 has its centre at 10 * 50 + 25 = 525; minus half the viewport, 200, that is 325. Of
    // the two requests made before the frame, only the last one is reported.
    EXPECT_EQ(list_->Offset(), 325);
    EXPECT_EQ(TakeEvents(), "?select(10,-1,false) ?action(10,-1,false)");

    list_->ScrollToItem(items_[0], ScrollMode::Animated);
    ui_.Frames(16);
    // An eighth of the way is left, as in a cubic ease-out at half its time: 0.5 * 0.5 * 0.5.
    EXPECT_NEAR(list_->Offset(), 325.0 / 8, 0.01);
    EXPECT_EQ(TakeEvents(), "?select(0,-1,true) ?action(0,-1,false)");
    // A click during the animated scroll must not take the selection from its target.
    ui_.Click(Row(4));
    EXPECT_EQ(list_->CurrentIndex(), 0);
    ui_.Advance(250ms);
    EXPECT_EQ(list_->NormalizedPosition(), 1);
}

TEST_F(ListNavigationTest, SnapsAfterADragButYieldsToTheWheelAndTheEnds) {
    Load();
    Fill(1000, 90);
    const auto flick = [&](int step) { ui_.Release(ui_.Drag({50, 128}, {0, step}, 6)); };
    flick(-20);
    ui_.Frames(5);
    EXPECT_GT(list_->Velocity(), 750);
    ui_.Advance(3s);
    // The middle of the viewport lies 45 into a row of 90, which is that row's centre.
    EXPECT_EQ(std::fmod(list_->Offset() + 200, 90), 45);
    EXPECT_EQ(TakeEvents(), "");

    flick(-4);
    ui_.Wheel(*list_, 1);
    const qreal wheeled = list_->Offset();
    ui_.Advance(3s);
    // The wheel ends the flick and its snapping, so the list stays where the wheel put it.
    EXPECT_EQ(list_->Offset(), wheeled);

    Fill(1000, 250);
    flick(20);
    ui_.Advance(3s);
    // Centring the first row would need offset 125 - 200 = -75, so the end of the list wins over
    // snapping.
    EXPECT_EQ(list_->Offset(), 0);
}

TEST_F(ListNavigationTest, TheBarShowsWhileTheContentMovesAndForTwoSecondsMore) {
    Load();
    Fill(100);
    const ScrollBar& bar = list_->GetScrollBar();
    ui_.Advance(5s);
    EXPECT_EQ(bar.opacity(), 0);

    ui_.Wheel(*list_, 1);
    ui_.Advance(100ms);
    // The bar is still fading in at this moment, so anything from 0.3 to 0.7 will do.
    EXPECT_NEAR(bar.opacity(), 0.5, 0.2);
    ui_.Advance(2s);
    EXPECT_EQ(bar.opacity(), 1);
    ui_.Advance(400ms);
    EXPECT_EQ(bar.opacity(), 0);

    list_->setProperty("autoHideScrollbar", false);
    ui_.Frames();
    EXPECT_EQ(bar.opacity(), 1);
    list_->SetScrollbarAlpha(0.5);
    ui_.Frames();
    EXPECT_EQ(bar.opacity(), 0.5);
}

}  // namespace
}  // namespace keyfold
