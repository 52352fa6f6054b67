/*
 * Covers small helpers that act on input across a scene: moving between fields by Tab, scrolling a
 * field clear of the sync chip, the ripple at a click, and the button that clears a field. Each
 * test loads a little scene, sends real key or pointer events and reads the result from texts,
 * rectangles or opacity.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "scene/scroll_view.h"
#include "scene/text_field.h"
#include "screens/presentation/busy_overlay.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

using SmallWidgetsTest = ScreensFixture;

TEST_F(SmallWidgetsTest, TabSkipsWhatCannotBeSeenAndIsNeverPasted) {
    // Only "first" and "faint" can take part: one of the others has a parent of opacity 0 and one
    // is inactive, while an opacity of 0.01 still counts as visible.
    Load(R"(Node {
        InputTabNavigator {}
        Node { opacity: 0; LineInput {} }
        LineInput { objectName: "first" }
        LineInput { active: false }
        Node { opacity: 0.01; LineInput { objectName: "faint" } }
    })");
    // Nothing has been focused yet, and stepping back lands on "first". It gets "a", Tab leads to
    // "faint" for "b", and the next Tab goes round to "first" again.
    ui_.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    for (const char* text : {"a", "b"}) {
        ui_.Type(text);
        ui_.PressKey(Qt::Key_Tab);
    }
    // The tab between the letters is dropped on pasting, so "a" becomes "acd".
    QGuiApplication::clipboard()->setText("c\td");
    ui_.PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf("first"), "acd");
    EXPECT_EQ(TextOf("faint"), "b");
}

TEST_F(SmallWidgetsTest, AScrollingPageKeepsTheFieldBeingTypedInClearOfTheSyncChip) {
    Node& page = Load(R"(Node {
        anchors.fill: parent
        property alias filler: space.height
        ScrollPage {
            Item { id: space; width: 1 }
            TextBox { objectName: "box"; fieldName: "field"; label: "Address" }
            Item { width: 1; height: 1000 }
        }
    })");
    auto& indicator = Load(R"(SyncIndicatorScene { caption: "Your changes have not been uploaded yet" })");
    qobject_cast<BusyOverlay*>(&indicator)->ShowWhile(BusyLayout::Indicator);
    Settle();
    auto& view = *page.findChild<ScrollView*>();
    auto& field = ui_.Find<TextField>("field");
    const auto& frame = *ui_.Find<QQuickItem>("box").property("frame").value<QQuickItem*>();
    // All rectangles are taken relative to the page, so they can be compared with each other.
    const QRectF chip = ui_.RectOf(ui_.Find<QQuickItem>("syncIndicatorChip"), &page);
    // Measured while the filler is still empty. If the frame starts at 50 and should be at 300,
    // the filler gets 250.
    const qreal first_top = ui_.RectOf(frame, &page).top();
    // The field starts from well above the chip to well below it, in steps smaller than itself.
    constexpr qreal kReach = 240;
    constexpr qreal kStep = 40;
    for (qreal top = chip.top() - kReach; top <= chip.bottom() + kReach; top += kStep) {
        // Ends the editing of the last round, so that Focus() below starts anew.
        field.EndEditing();
        page.setProperty("filler", top - first_top);
        // Laid out, as the window is before anyone types.
        ui_.Render();
        // Undoes the scrolling of the last round, as the field's starting place is worked out for
        // an offset of 0.
        view.SetOffset(0);
        Settle();
        field.Focus();
        ui_.Type("a");
        Settle();
        const QRectF shown = ui_.RectOf(frame, &page);
        EXPECT_FALSE(shown.intersects(chip)) << "starting at " << top << ", the field ends at "
                                             << shown.bottom() << ", the chip begins at " << chip.top();
        // Scrolling too far would also clear the chip, so the field must not leave the view at the
        // top.
        EXPECT_GE(shown.top(), ui_.RectOf(view, &page).top()) << "starting at " << top;
    }
}

TEST_F(SmallWidgetsTest, RippleShowsAtAClickButNotAfterADrag) {
    Node& ripple = Load("ClickEffectScene {}");
    ui_.Press({100, 200});
    // A single pixel between press and release is enough to make it a drag.
    ui_.MoveTo({101, 200});
    ui_.Release({101, 200});
    EXPECT_EQ(ripple.opacity(), 0);

    ui_.Press({300, 150});
    ui_.Release({300, 150});
    // Checked before Settle(), because the ripple shows at once and has faded by the time
    // everything is at rest.
    EXPECT_GT(ripple.opacity(), 0.9);
    EXPECT_LE((ui_.CentreOf(ripple) - QPoint(300, 150)).manhattanLength(), 2);
    Settle();
    EXPECT_EQ(ripple.opacity(), 0);
}

TEST_F(SmallWidgetsTest, ClearButtonEmptiesItsFieldUnlessAHitAreaCoversIt) {
    Load(R"(Node {
        TextClearHelper {}
        LineInput { objectName: "field"; text: "typed" }
        IconButton { objectName: "clear" }
        Box { objectName: "area"; width: 200; height: 200; color: "red"; CullingToggle {} }
    })");
    // The area has lost its alpha but kept its red. It can't be seen and still takes the click
    // meant for the button below it.
    EXPECT_EQ(ui_.Find<Graphic>("area").Color(), QColor(255, 0, 0, 0));
    Click("clear");
    EXPECT_EQ(TextOf("field"), "typed");
    ui_.Find("area").SetActive(false);
    Click("clear");
    EXPECT_EQ(TextOf("field"), "");
}

}  // namespace
}  // namespace keyfold
