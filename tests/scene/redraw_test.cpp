/*
 * Changes a crowded scene step by step and looks for pixels that came out wrong: traces of earlier
 * states, list content above its view, and shapes whose area varies with their position. For
 * traces, StalePixelsAfter grabs the picture after the steps and again after a whole repaint, then
 * counts the differences. Every test runs once for each window size, which is the test's
 * parameter.
 */
#include <set>

#include "scene/scroll_view.h"
#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

/// The renderer repaints only what it takes to have changed. These tests hold that against a whole repaint.
class RedrawTest : public SceneFixture, public testing::WithParamInterface<QSize> {
protected:
    // The scene is loaded by the member initialisers, before this body runs, so the resize already
    // acts on the finished tree.
    RedrawTest() {
        stage_.Window().resize(GetParam());
        ui_.Frames();
    }

    /// The pixels that differ visibly after `change` has been made and drawn in a number of steps.
    int StalePixelsAfter(const std::function<void(int step)>& change) {
        constexpr int kSteps = 12;
        constexpr int kTolerance = 8;
        QQuickWindow& window = stage_.Window();
        // Draws the starting state first, so that the steps have an earlier picture to patch.
        ui_.Render();
        for (int step = 1; step <= kSteps; ++step) {
            change(step);
            ui_.Render();
        }
        // Grabbed before the window colour is touched, as the repaint would wipe out the very
        // traces being looked for.
        const QImage patched = window.grabWindow().copy();
        const QColor background = window.color();
        // Drawing one frame in another window colour brings about the whole repaint. The colour is
        // put back before the second grab, so that both pictures have the same background.
        window.setColor(Qt::black);
        ui_.Render();
        window.setColor(background);
        const QImage whole = window.grabWindow().copy();

        if (patched == whole)
            return 0;
        int stale = 0;
        for (int y = 0; y < whole.height(); ++y) {
            // A grey level may differ by up to 8 of 255, so slight differences in blending do not
            // count as traces.
            for (int x = 0; x < whole.width(); ++x)
                stale += std::abs(qGray(whole.pixel(x, y)) - qGray(patched.pixel(x, y))) > kTolerance;
        }
        return stale;
    }

    Node& root_ = ui_.Load(R"(import Keyfold.Scene
        Box {
            anchors.fill: parent; color: "#e0e4f0"
            Label { x: 40; y: 40; text: "Above the view"; font.pixelSize: 40 }
            Box { objectName: "shape"; active: false; color: "lime" }
            ScrollView {
                objectName: "view"; x: 21; y: 103; width: 701; height: 803; contentLength: rows.height
                Column {
                    id: rows; spacing: 13
                    Repeater {
                        model: 20
                        Box {
                            width: 670; height: 131; radius: 20
                            Label { x: 11; y: 7; text: "fjord Ågypj 日本語"; font.pixelSize: 31; font.italic: true }
                            Box { y: 65; width: 670; height: 1; color: "black" }
                            Box { x: 500; y: 70; width: 99; height: 51; radius: 9; outline: 2; color: "blue" }
                        }
                    }
                }
            }
            Box {
                objectName: "card"; x: 103; y: 811; width: 401; height: 203; radius: 24; color: "#c0203060"
                Label { objectName: "text"; x: 9; text: "jiffy Ågypf"; font.pixelSize: 57; color: "yellow" }
                Item {
                    x: 31; y: 101; width: 201; height: 51; clip: true
                    Box { x: -20; y: -20; width: 300; height: 50; color: "red" }
                    Label { text: "Clipped on all sides"; font.pixelSize: 57 }
                }
            }
        })");
    ScrollView& view_ = ui_.Find<ScrollView>("view");
    Node& card_ = ui_.Find("card");
};

TEST_P(RedrawTest, MovingThingsLeaveNoTraces) {
    // A map runs its entries by name, from "blink" to "type", and not in the order written here.
    // Each change starts from what the ones before it left: after "fade", for example, the card
    // stays at an opacity of 1 - 12 * 0.03 = 0.64.
    const std::map<std::string, std::function<void(int)>> changes{
        {"scroll", [&](int step) { view_.SetOffset(step * 37.3); }},
        {"slide",
         [&](int step) {
             card_.SetLocalPosition({step * 7.3F - 90, step * 11.7F - 300, 0});
         }},
        {"scale", [&](int step) { card_.SetLocalScale(QVector3D(1, 1, 1) * (1.2F - step * 0.03F)); }},
        {"fade", [&](int step) { card_.setOpacity(1 - step * 0.03); }},
        {"blink", [&](int step) { card_.SetActive(step % 2 == 0); }},
        {"type", [&](int step) { ui_.Find("text").setProperty("text", QString(13 - step, 'f')); }},
        {"turn",
         [&](int step) {
             // Twelve steps of 30 degrees make a full turn, which leaves the card upright again.
             card_.SetLocalEulerAngles({0, 0, step * 30.0F});
         }},
    };
    for (const auto& [name, change] : changes)
        EXPECT_EQ(StalePixelsAfter(change), 0) << name;
}

TEST_P(RedrawTest, ContentStaysInsideItsView) {
    // The view's upper edge in image pixels. The conversion to int rounds down, so the compared
    // strip ends at or before the edge.
    const int top = view_.mapToScene({}).y() * stage_.Window().devicePixelRatio();
    const auto above = [&] { return stage_.Window().grabWindow().copy(0, 0, GetParam().width(), top); };
    const QImage before = above();
    for (int step = 1; step < 20; ++step) {
        // Offsets reach 19 * 37.3 = 708.7. The rows are 20 * 131 + 19 * 13 = 2867 high and the
        // view 803, so every step really scrolls.
        view_.SetOffset(step * 37.3);
        ASSERT_EQ(above(), before) << step;
    }
}

TEST_P(RedrawTest, CirclesAndLinesKeepTheirSizeWhereverTheyStand) {
    Node& shape = ui_.Find("shape");
    // Inactive in the scene as loaded, so it does not appear in the other tests.
    shape.SetActive(true);
    for (const QSizeF size : {QSizeF(41, 41), QSizeF(3, 41)}) {
        shape.setSize(size);
        std::set<int> areas;
        for (int step = 0; step < 8; ++step) {
            // Moves by fractions of a pixel. Edges that fell between pixels would blend with the
            // background and change the number of pure green pixels from step to step.
            shape.setPosition({500 + step * 0.7, 20 + step * 0.3});
            const QImage image = stage_.Window().grabWindow();
            int area = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    area += image.pixel(x, y) == qRgb(0, 255, 0);
            }
            areas.insert(area);
        }
        // One entry in the set means that the area was the same at all eight positions.
        EXPECT_EQ(areas.size(), 1) << size.width();
        // A shape that was never drawn would also give a single area, namely 0, so that is ruled
        // out separately.
        EXPECT_FALSE(areas.contains(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RedrawTest, testing::Values(QSize(480, 820), QSize(337, 571)));

}  // namespace
}  // namespace keyfold
