/*
 * Loads small QML scenes and checks how nodes are placed, wrap text, take input and are drawn.
 * Items are found by their objectName and driven with simulated clicks, keys and frames. Positions
 * set through the node's own functions and anchors count y upwards, while QML geometry counts it
 * downwards from the top left corner, so signs flip between what is set and what is expected.
 */
#include <QTest>

#include "scene/box.h"
#include "scene/pressable.h"
#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

using NodeTest = SceneFixture;

// Counts its clicks and, if given a node to open, activates it on each click, as a button does
// that brings up a dialog.
class Counter : public Pressable {
public:
    using Pressable::Pressable;
    int clicks = 0;
    Node* opens = nullptr;

private:
    void OnPointerClick() override {
        ++clicks;
        if (opens != nullptr)
            opens->SetActive(true);
    }
};

TEST_F(NodeTest, AnchoredNodeFollowsItsParent) {
    Node& root = ui_.Load(R"(import Keyfold.Scene
        Node {
            width: 400; height: 200
            Node {
                objectName: "bar"
                sizeDelta: Qt.size(-20, 30); pivot: Qt.point(0.5, 1)
                anchorMin: Qt.point(0, 1); anchorMax: Qt.point(1, 1); anchoredPosition: Qt.point(0, -5)
            }
        })");
    const Node& bar = ui_.Find("bar");
    // The anchors span the parent's top edge, so the width is 400 - 20 = 380 and the height 30.
    // The pivot is the middle of the bar's top edge, 5 below that of the parent, which gives x =
    // 200 - 190 = 10 and y = 5.
    EXPECT_EQ(QRectF(bar.position(), bar.size()), QRectF(10, 5, 380, 30));
    root.setSize({600, 100});
    EXPECT_EQ(QRectF(bar.position(), bar.size()), QRectF(10, 5, 580, 30));
    // The local position runs from the parent's centre to the pivot: the top edge is 100 / 2 = 50
    // up, less 5.
    EXPECT_EQ(bar.LocalPosition(), QVector3D(0, 45, 0));
}

TEST_F(NodeTest, WrappedJapaneseSpreadsOverItsLinesAndOtherTextFillsThem) {
    ui_.Load(R"(import QtQuick
        import Keyfold.Scene
        Node {
            anchors.fill: parent
            Label { objectName: "wrapped"; width: 360; wrapMode: Text.Wrap; font.pixelSize: 20 }
            Label { objectName: "whole"; font.pixelSize: 20 }
        })");
    // The widest line that it draws, and the width of all its lines in one.
    const auto widths = [this](const QString& text) {
        // Both labels get the same text; only one may wrap it, so the other gives the length of
        // the unbroken line.
        for (const char* name : {"wrapped", "whole"})
            ui_.Find<TextGraphic>(name).SetText(text);
        ui_.Frames();
        const auto* drawn = ui_.Find("wrapped").childItems().at(0);
        const auto* whole = ui_.Find("whole").childItems().at(0);
        return std::tuple(drawn->property("contentWidth").toReal(), drawn->property("lineCount").toInt(),
                          whole->property("contentWidth").toReal());
    };
    const auto [widest, lines, all] = widths("コードが違います。最新のメールのコードを入力してください。");
    ASSERT_EQ(lines, 2);
    // The widest line may exceed an even share by two characters of 20 pixels. If each of the 29
    // characters is 20 wide, the share is 290 and the limit 330, which a first line filled up to
    // 360 would break.
    EXPECT_LT(widest, all / lines + 2 * 20) << "no line is left with a character or two";
    const auto [english_widest, english_lines, english_all] =
        widths("This code is not right. Enter the one from the latest mail, please.");
    // Text with spaces is not evened out: its widest line must use more than 324 of the 360
    // pixels.
    EXPECT_GT(english_widest, 0.9 * 360);
}

TEST_F(NodeTest, MovingANodeThatQtLaysOutShiftsIt) {
    Node& root = ui_.Load(R"(import Keyfold.Scene
        Node { width: 400; height: 200; Node { objectName: "panel"; anchors.fill: parent } })");
    Node& panel = ui_.Find("panel");
    // The anchors keep setting the geometry, so the shift has to be kept apart from it. After the
    // resize the panel is 500 wide and still moved by 30 to the right and 10 up, which is -10 in
    // QML.
    panel.SetLocalPosition({30, 10, 0});
    root.setWidth(500);
    EXPECT_EQ(panel.mapRectToItem(&root, panel.boundingRect()).toRect(), QRect(30, -10, 500, 200));
}

TEST_F(NodeTest, ModalNodeTakesPointerAndKeyboardAndGivesThemBack) {
    ui_.Load(R"(import Keyfold.Scene
        Node {
            anchors.fill: parent
            Node { objectName: "screen"; anchors.fill: parent }
            Node { objectName: "dialog"; modal: true; active: false; width: 10; height: 10 }
        })");
    auto* button = new Counter(&ui_.Find("screen"));
    button->setSize({200, 200});
    stage_.Adopt(*button);
    // The button holds the focus before the dialog opens; otherwise the key press would miss it
    // anyway and prove nothing.
    button->forceActiveFocus();

    Node& dialog = ui_.Find("dialog");
    dialog.SetActive(true);
    ui_.Click(*button);
    ui_.PressKey(Qt::Key_Space);
    EXPECT_EQ(button->clicks, 0);

    // The focus now lies in the dialog, so closing it must hand the focus back for Space to reach
    // the button. The key and the click make two.
    dialog.forceActiveFocus();
    dialog.SetActive(false);
    ui_.PressKey(Qt::Key_Space);
    ui_.Click(*button);
    EXPECT_EQ(button->clicks, 2);
}

TEST_F(NodeTest, DoubleClickDoesNotPressWhatItsFirstHalfHasOpened) {
    Node& screen = ui_.Load("import Keyfold.Scene\nNode { anchors.fill: parent }");
    auto* opener = new Counter(&screen);
    auto* opened = new Counter(&screen);
    for (Counter* button : {opener, opened}) {
        button->setSize({200, 200});
        stage_.Adopt(*button);
    }
    // Double-clicks the spot that both buttons share and returns their running totals, not the
    // clicks of this call.
    const auto double_click = [&] {
        QTest::mouseDClick(&stage_.Window(), Qt::LeftButton, {}, ui_.CentreOf(*opener));
        return std::pair(opener->clicks, opened->clicks);
    };
    opened->SetActive(false);
    EXPECT_EQ(double_click(), std::pair(2, 0));
    opener->opens = opened;
    // The first half opens the second button on top of the first, and the second half must then
    // reach neither, so only the opener's total rises, from 2 to 3. In the next round the opened
    // button takes both halves.
    EXPECT_EQ(double_click(), std::pair(3, 0));
    EXPECT_EQ(double_click(), std::pair(3, 2));
}

TEST_F(NodeTest, ShapesAreDrawnWithinTheirClipAndFill) {
    ui_.Load(R"(import Keyfold.Scene
        Node {
            anchors.fill: parent
            Box { width: 500; height: 100; radius: 20; color: "red"; fillAmount: 0.5 }
            Item { y: 200; width: 250; height: 100; clip: true; Box { width: 500; height: 100; color: "blue" } }
            Box { y: 400; width: 500; height: 100; radius: 30; outline: 2; color: "black" }
            Label { x: 30; y: 430; text: "<b>Keyfold</b> 保管庫"; font.pixelSize: 28; font.family: "Inter" }
        })");
    ui_.Screenshot("shapes");
    const QImage image = stage_.Window().grabWindow();
    // Canvas coordinates are not image pixels: the canvas may be scaled in the window, and the
    // image has the screen's pixel ratio.
    const auto at = [&](QPointF point) {
        return image.pixelColor((stage_.Canvas().mapToScene(point) * image.devicePixelRatio()).toPoint());
    };
    // Half of 500 is filled, so red ends at x = 250; the blue box is cut at the same place by its
    // clipping parent. Points at 100 and 400 lie clearly on either side.
    EXPECT_EQ(at({100, 50}), Qt::red);
    EXPECT_EQ(at({400, 50}), Qt::white);
    EXPECT_EQ(at({100, 250}), Qt::blue);
    EXPECT_EQ(at({400, 250}), Qt::white);
}

}  // namespace
}  // namespace keyfold
