/*
 * Scrolls a view in a real window by wheel, drag, bar, focus and caret, and checks the offset and
 * velocity that come of it. The view shows 1000 units of 5000, so its offset runs from 0 to 4000.
 * A button lies over the first 4000 units, so that a press on the content lands on a child before
 * the view can claim it. Pointer positions are window pixels, while offsets are scene units.
 */
#include "scene/scroll_view.h"

#include <QGuiApplication>

#include "scene/pressable.h"
#include "scene/scroll_bar.h"
#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

// Window pixels for one scene unit: a move of 16 pixels scrolls 16 / 0.64 = 25 units.
constexpr qreal kScale = 0.64;

class CountingButton : public Pressable {
public:
    using Pressable::Pressable;

    // Presses still held, not presses so far: the up takes back what the down added.
    int downs = 0;
    int clicks = 0;

private:
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { --downs; }
    void OnPointerClick() override { ++clicks; }
};

class ScrollViewTest : public SceneFixture {
protected:
    ScrollViewTest() {
        button_->setSize({700, 4000});
        stage_.Adopt(*button_);
    }

    void Flick() { ui_.Release(ui_.Drag({100, 500}, {0, -16}, 10)); }

    ScrollView& view_ = *ui_.Load(R"(import Keyfold.Scene
        ScrollView {
            width: 750; height: 1000; contentLength: 5000
            Node { objectName: "top" }
            TextEdit { objectName: "memo"; y: 4000; width: parent.width; font.pixelSize: 40 }
        })")
                             .Get<ScrollView>();
    // Declared after `view_`, because "top" can be found only once the scene is loaded.
    CountingButton* button_ = new CountingButton(&ui_.Find("top"));
};

TEST_F(ScrollViewTest, TheWheelMovesByNotchesAndATouchpadByPixels) {
    ui_.Wheel(view_, 2);
    EXPECT_EQ(view_.Offset(), 300);
    EXPECT_NEAR(button_->mapToScene({}).y(), -300 * kScale, 1e-6);

    // Carries both deltas. The 32 pixels give 32 / 0.64 = 50 units, where the angle of one notch
    // would give 150.
    QWheelEvent stroke({50, 50}, {}, {0, -32}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&stage_.Window(), &stroke);
    EXPECT_EQ(view_.Offset(), 350);

    ui_.Wheel(view_, -5);
    EXPECT_EQ(view_.NormalizedPosition(), 1);
    // Position 1 is the top, so 0.25 means (1 - 0.25) * 4000 = 3000.
    view_.SetNormalizedPosition(0.25);
    EXPECT_EQ(view_.Offset(), 3000);
    view_.SetContentLength(1500);
    EXPECT_EQ(view_.Offset(), 500);
}

TEST_F(ScrollViewTest, ADragTakesOverFromAButtonButATremorDoesNot) {
    ui_.Release(ui_.Drag({100, 500}, {0, -2}, 3));
    EXPECT_EQ(button_->clicks, 1);

    const QPoint end = ui_.Drag({100, 500}, {0, -16}, 5);
    // The button is still held here, so the view must have sent the child its up when it took
    // over.
    EXPECT_EQ(button_->downs, 0);
    ui_.Advance(200ms);
    ui_.Release(end);
    ui_.Advance(1s);
    // Five moves were made, but the first is used up in starting the drag.
    EXPECT_EQ(view_.Offset(), 4 * 16 / kScale);
    EXPECT_EQ(button_->clicks, 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnUntilItIsCaughtOrReachesTheEnd) {
    view_.SetDecelerationRate(0.5);
    Flick();
    const qreal velocity = view_.Velocity();
    EXPECT_NEAR(velocity, 16 / kScale * 60, 350);
    ui_.Frames(60);
    EXPECT_NEAR(view_.Velocity(), velocity / 2, 1);

    ui_.Release(ui_.Drag({100, 500}, {}, 0));
    EXPECT_EQ(view_.Velocity(), 0);
    EXPECT_EQ(button_->clicks, 0);

    view_.SetOffset(3500);
    Flick();
    // The drag itself reaches about 3725, and at some 1500 units a second the glide soon covers
    // the rest.
    ui_.Advance(500ms);
    EXPECT_EQ(view_.Offset(), 4000);
    EXPECT_EQ(view_.Velocity(), 0);
}

TEST_F(ScrollViewTest, TheBarCanBeDraggedAndGoesWhenAllFits) {
    const QPoint middle = ui_.CentreOf(view_.GetScrollBar());
    ui_.Press(middle);
    EXPECT_NEAR(view_.NormalizedPosition(), 0.5, 0.01);
    ui_.MoveTo(middle + QPoint(-100, 400));
    EXPECT_EQ(view_.Offset(), 4000);
    ui_.Release(middle);

    view_.SetContentLength(1000);
    EXPECT_FALSE(view_.GetScrollBar().IsActive());
}

TEST_F(ScrollViewTest, FollowsTheFocusAndTheCaret) {
    auto& memo = ui_.Find<QQuickItem>("memo");
    memo.forceActiveFocus();
    ui_.Frames(2);
    const qreal first_line = view_.Offset();
    EXPECT_NEAR(first_line, 3110, 20);

    ui_.PressKey(Qt::Key_Return);
    EXPECT_GT(view_.Offset(), first_line + 30);

    // Neither focus nor caret changes from here on, so nothing may pull the view back down.
    ui_.Wheel(view_, -100);
    ui_.Render();
    ui_.Advance(2s);
    EXPECT_EQ(view_.Offset(), 0);
}

}  // namespace
}  // namespace keyfold
