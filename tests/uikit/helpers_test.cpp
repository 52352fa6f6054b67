/*
 * The small helpers for colours, node geometry and the node tree are checked against worked
 * results. The colour conversions need no scene. The other helpers act on `a_`, a picture, and
 * `b_`, an inactive node, which share a parent of 400 by 200, so positions and sizes can be worked
 * out by hand.
 */
#include "tests/scene/scene_fixture.h"
#include "uikit/color_util.h"
#include "uikit/node_extensions.h"
#include "uikit/ui_extensions.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

using namespace ColorUtil;
using namespace ComponentGenericExtensions;
using namespace NodeExtensions;
using namespace UiExtensions;

TEST(ColorUtil, PacksAndUnpacksChannels) {
    // Half intensity rounds up to 0x80, and the alpha is dropped. In the other direction the top
    // byte, 0x7F, is ignored.
    EXPECT_EQ(ToRgbInt(QColor::fromRgbF(1, 0.5F, 0, 0.2F)), 0xFF8000);
    EXPECT_EQ(FromRgbInt(0x7F123456), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(FromRgb255(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56));
}

TEST(ColorUtil, ConvertsEveryHueBothWays) {
    for (int hue = 0; hue < 360; ++hue) {
        const Rgb rgb = HsvToRgb(hue, 50, 100);
        EXPECT_NEAR(QColor::fromRgbF(rgb.r, rgb.g, rgb.b).hsvHueF() * 360, hue, 0.02);
        EXPECT_EQ(RgbToHsv(rgb.r, rgb.g, rgb.b), (Hsv{hue, 50, 100}));
    }
    // The trace of blue puts the hue at about 359.94, which rounds to 360 and has to wrap to 0.
    // Grey has no hue and no saturation, and both become 0.
    EXPECT_EQ(RgbToHsv(1, 0, 0.001F), (Hsv{0, 100, 100}));
    EXPECT_EQ(RgbToHsv(0.5F, 0.5F, 0.5F), (Hsv{0, 0, 50}));
    // A channel above 1 or a hue of 360 is out of range and gives a default value, not a clamped
    // one.
    EXPECT_EQ(RgbToHsv(1.2F, 0, 0), Hsv());
    EXPECT_EQ(HsvToRgb(360, 100, 100), Rgb());
    // Red is at 0, and -450 wraps to 270. Magenta is at 300, and 100 more wraps to 40.
    EXPECT_EQ(ToRgbInt(ShiftHue(Qt::red, -450)), 0x8000FF);
    EXPECT_EQ(ToRgbInt(ShiftHue(Qt::magenta, 100)), 0xFFAA00);
}

class HelpersTest : public SceneFixture {
protected:
    Node& root_ = ui_.Load(R"(import Keyfold.UiKit
        Node {
            width: 400; height: 200
            UiTransition {}
            Picture { objectName: "a"; width: 40; height: 20; color: "#80102030" }
            Node { objectName: "b"; active: false; Box {} }
        })");
    Picture& a_ = ui_.Find<Picture>("a");
    Node& b_ = ui_.Find("b");
};

TEST_F(HelpersTest, AnAxisSetterLeavesTheOtherAxes) {
    SetLocalPositionXYZ(a_, 1, 2, 3);
    SetLocalPositionXZ(a_, 4, 5);
    EXPECT_EQ(a_.LocalPosition(), QVector3D(4, 2, 5));
    SetLocalScaleY(root_, 2);
    SetLocalScaleYZ(a_, 3, 4);
    // The lossy scale includes the parents: x was never touched, and y is 2 of the root times 3 of
    // the picture.
    EXPECT_EQ(GetLossyScaleX(a_), 1);
    EXPECT_EQ(GetLossyScaleY(a_), 6);
}

TEST_F(HelpersTest, ColourSettersKeepTheOtherChannels) {
    // These are 257 steps, more than eight bits can hold, so the round trip fails if a channel is
    // cut down to a byte on the way.
    for (int step = 0; step <= 256; ++step) {
        SetRgb256(a_, step, 0, 256);
        EXPECT_EQ(GetRgb256(a_), (std::array{step, 0, 256}));
    }
    SetRgbColor(a_, Qt::green);
    // The alpha of 128 is the 0x80 in the scene's colour.
    EXPECT_EQ(GetColor(a_), QColor(0, 255, 0, 128));
    SetAlpha(a_, 1);
    EXPECT_EQ(GetColor(a_), QColor(Qt::green));
}

TEST_F(HelpersTest, PresetsPlaceAnItemInItsParent) {
    SetPivotPreset(a_, PivotPreset::BottomRight);
    // A positive y offset points up. The pivot, the bottom right corner, lands at (390, 195), and
    // taking off 40 by 20 gives the top left corner.
    SetAnchorPreset(a_, AnchorPreset::BottomRight, -10, 5);
    EXPECT_EQ(a_.position(), QPointF(350, 175));

    SetAnchorPreset(a_, AnchorPreset::StretchBottom, 0, 0);
    // On a stretched axis the size is relative to the parent, so -20 means 400 - 20 = 380. The
    // same holds below, where a height of -50 gives 150.
    SetWidth(a_, -20);
    EXPECT_EQ(GetWidth(a_), 380);
    CopyGeometry(a_, b_);
    EXPECT_EQ(QRectF(b_.position(), b_.size()), QRectF(20, 180, 380, 20));

    FitSpriteSize(a_);
    EXPECT_EQ(GetSize(a_), QSizeF(100, 100));
    SetImageSize(a_, 10, 30);
    EXPECT_EQ(GetHeight(a_), 30);
    SetAnchorPreset(a_, AnchorPreset::StretchAll, 0, 0);
    SetSize(a_, {0, -50});
    EXPECT_EQ(GetHeight(a_), 150);
}

TEST_F(HelpersTest, WalksTheHierarchy) {
    const UiTransition& component = *root_.Get<UiTransition>();
    SetParent(a_, b_);
    EXPECT_EQ(GetChildCount(b_), 2);
    EXPECT_EQ(&GetRoot(a_), &stage_.Canvas());
    // `a_` now lies under the inactive `b_`, so it is found only when inactive nodes are included.
    EXPECT_EQ(TryGetComponentInChildren<Picture>(component, false), nullptr);
    EXPECT_EQ(TryGetComponentInChildren<Picture>(component, true), &a_);

    SetLayerByNameRecursive(root_, "Overlay");
    EXPECT_EQ(a_.LayerNumber(), 2);
    EXPECT_THROW(SetLayerByName(a_, "Unknown"), std::out_of_range);

    const View& view = *new View(&root_);
    stage_.Adopt(view.GetNode());
    UiTransition& added = GetOrAddComponent<UiTransition>(view);
    EXPECT_TRUE(added.IsRunning());
    EXPECT_EQ(&GetOrAddComponent<UiTransition>(view), &added);

    EXPECT_EQ(GetParent(a_), &b_);
    const QPointer<Node> deferred(&a_);
    // The node leaves its parent at once, but the object is still there when the call returns.
    // `DestroyNodeImmediate` deletes before it returns, so `b_` must not be used after it.
    DestroyNode(a_);
    EXPECT_EQ(GetChildCount(b_), 1);
    EXPECT_NE(deferred, nullptr);
    const QPointer<Node> immediate(&b_);
    DestroyNodeImmediate(b_);
    EXPECT_EQ(immediate, nullptr);
}

TEST(UiExtensions, AMissingCollectionCountsAsEmpty) {
    std::vector<int> numbers;
    EXPECT_TRUE(IsNullOrEmpty<std::vector<int>>(nullptr) && IsNullOrEmpty(&numbers));
    numbers.push_back(0);
    EXPECT_FALSE(IsNullOrEmpty(&numbers));
}

}  // namespace
}  // namespace keyfold
