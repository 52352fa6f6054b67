/*
 * Drags a panel sideways with the pointer and checks whether it is dismissed, springs back or does
 * not move at all. Swipe performs one whole gesture and gives the final position, while the three
 * callbacks write their order to events_. Pointer positions are window pixels and panel positions
 * are canvas units; 480 pixels make 750 units, so one pixel is 1.5625 units.
 */
#include "uikit/input/swipe_back_gesture.h"

#include <QSignalSpy>

#include "tests/uikit/input_fixture.h"
#include "uikit/diagnostics/console_button.h"

namespace keyfold {
namespace {

class SwipeBackGestureTest : public InputFixture {
protected:
    SwipeBackGestureTest() {
        swipe_.on_accepted = [this] { events_ += "accepted "; };
        swipe_.on_finished = [this] { events_ += "finished "; };
        swipe_.on_drag_state_changed = [this](bool dragging) { events_ += dragging ? "drag " : "drop "; };
    }

    /// Drags by `distance` pixels of the window, which is 480 wide, and gives where the panel ends up.
    float Swipe(QPoint from, QPoint distance, Duration hold) {
        events_.clear();
        // An earlier swipe may have left the panel dismissed at 750, so it goes back before the
        // gesture starts to listen.
        swipe_.ResetPosition();
        swipe_.Begin();
        ui_.Press(from);
        ui_.MoveTo(from + distance / 2);
        ui_.MoveTo(from + distance);
        // Holding still lets the speed die down. With no hold the release counts as a flick, for
        // which a shorter way is enough.
        ui_.Advance(hold);
        ui_.Release(from + distance);
        // Leaves time for the panel to slide out or spring back before its position is read.
        ui_.Advance(600ms);
        return panel_.LocalPosition().x();
    }

    Node& panel_ = ui_.Load(R"(
        import Keyfold.UiKit
        Node {
            anchors.fill: parent
            SwipeBackGesture {}
            LineInput { width: 750; height: 80; text: "some words" }
            MultilineInput { y: 100; width: 750; height: 80; text: "some words" }
            ConsoleButton { objectName: "button"; y: 200; width: 750; height: 80; graphic: null }
        })");
    // Initialised from panel_, so it has to be declared after it.
    SwipeBackGesture& swipe_ = *panel_.Get<SwipeBackGesture>();
    std::string events_;
};

TEST_F(SwipeBackGestureTest, ALongDragOrAFlickDismissesAndAllElseSpringsBack) {
    // A flick of 74 pixels dismisses and one of 70 does not; after a hold it takes 146, since 142
    // is too short. A drift of 24 downwards keeps the drag from starting, and a drag against the
    // direction springs back.
    const struct {
        int direction;
        QPoint distance;
        Duration hold;
        float end;
        const char* events;
    } cases[] = {
        {1, {74, 0}, 0ms, 750, "drag accepted finished "},
        {1, {70, 0}, 0ms, 0, "drag drop "},
        {1, {142, 0}, 200ms, 0, "drag drop "},
        {1, {146, 4}, 2s, 750, "drag accepted finished "},
        {1, {200, 24}, 0ms, 0, ""},
        {1, {-200, 0}, 0ms, 0, "drag drop "},
        {-1, {-200, 0}, 200ms, -750, "drag accepted finished "},
        {-1, {200, 0}, 0ms, 0, "drag drop "},
    };
    for (const auto& [direction, distance, hold, end, events] : cases) {
        SCOPED_TRACE(distance.x());
        swipe_.direction = direction;
        // Starts at 400 * 1.5625 = 625 units, below the inputs and the button, which end at 280.
        EXPECT_EQ(Swipe({240, 400}, distance, hold), end);
        EXPECT_EQ(events_, events);
        EXPECT_TRUE(IsAtRest());
    }
}

TEST_F(SwipeBackGestureTest, ThePanelFollowsThePointerUntilStopped) {
    swipe_.Begin();
    ui_.Press({100, 400});
    ui_.MoveTo({164, 400});
    // The pointer has moved 64 * 1.5625 = 100 units, but the panel lags behind at first.
    EXPECT_FLOAT_EQ(panel_.LocalPosition().x(), 35);
    ui_.MoveTo({228, 600});
    ui_.Advance(300ms);
    // By now the panel has caught up with the pointer's 200 units. Once the drag runs, vertical
    // movement no longer ends it.
    EXPECT_FLOAT_EQ(panel_.LocalPosition().x(), 200);
    swipe_.Stop();
    ui_.MoveTo({400, 600});
    ui_.Release({400, 600});
    // After Stop neither moves nor the release count, so the panel does not even spring back.
    EXPECT_FLOAT_EQ(panel_.LocalPosition().x(), 200);
}

TEST_F(SwipeBackGestureTest, SelectingTextOrDraggingOverAModalNodeIsNoSwipe) {
    // Pixel 25 is unit 39, inside the single-line input; pixel 75 in the next line is unit 117,
    // inside the multi-line one.
    EXPECT_EQ(Swipe({5, 25}, {300, 0}, 0ms), 0);
    EXPECT_EQ(Swipe({5, 75}, {300, 0}, 0ms), 0);
    ui_.Load("import Keyfold.Scene\nNode { anchors.fill: parent; modal: true }");
    EXPECT_EQ(Swipe({5, 400}, {300, 0}, 0ms), 0);
}

TEST_F(SwipeBackGestureTest, ASwipeFromAButtonDoesNotClickIt) {
    const QSignalSpy clicks(&ui_.Find<ConsoleButton>("button"), &ConsoleButton::clicked);
    // Moving by 4 pixels is still a click, which shows that the button works before the real swipe
    // must leave it alone.
    Swipe({50, 150}, {4, 0}, 0ms);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(Swipe({50, 150}, {300, 0}, 300ms), 750);
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
}  // namespace keyfold
