#include <QClipboard>
#include <QGuiApplication>

#include "scene/text_field.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

using SmallWidgetsTest = ScreensFixture;

TEST_F(SmallWidgetsTest, TabSkipsWhatCannotBeSeenAndIsNeverPasted) {
    Load(R"(Node {
        InputTabNavigator {}
        Node { opacity: 0; LineInput {} }
        LineInput { objectName: "first" }
        LineInput { active: false }
        Node { opacity: 0.01; LineInput { objectName: "faint" } }
    })");
    ui_.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    for (const char* text : {"a", "b"}) {
        ui_.Type(text);
        ui_.PressKey(Qt::Key_Tab);
    }
    QGuiApplication::clipboard()->setText("c\td");
    ui_.PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf("first"), "acd");
    EXPECT_EQ(TextOf("faint"), "b");
}

TEST_F(SmallWidgetsTest, RippleShowsAtAClickButNotAfterADrag) {
    Node& ripple = Load("ClickEffectScene {}");
    ui_.Press({100, 200});
    ui_.MoveTo({101, 200});
    ui_.Release({101, 200});
    EXPECT_EQ(ripple.opacity(), 0);

    ui_.Press({300, 150});
    ui_.Release({300, 150});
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
    EXPECT_EQ(ui_.Find<Graphic>("area").Color(), QColor(255, 0, 0, 0));
    Click("clear");
    EXPECT_EQ(TextOf("field"), "typed");
    ui_.Find("area").SetActive(false);
    Click("clear");
    EXPECT_EQ(TextOf("field"), "");
}

}  // namespace
}  // namespace keyfold
