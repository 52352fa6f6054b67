/*
 * The debug console, the access object that the app logs through, and the performance and input
 * readouts are tested in a real scene with simulated pointer, keys and frames. Tests act through
 * `access_` or by clicking, let frames pass, and then read the text the user would see. Live lines
 * last for one frame only, so a routine logs them again in each frame, while log messages stay
 * until newer ones push them out. A button behind everything else reveals whether a click got past
 * the console.
 */
#include <thread>

#include <QSignalSpy>
#include <QTextDocumentFragment>

#include "tests/scene/warning_watch.h"
#include "tests/uikit/input_fixture.h"
#include "uikit/diagnostics/debug_console.h"
#include "uikit/diagnostics/debug_console_access.h"
#include "uikit/diagnostics/performance_overlay.h"

namespace keyfold {
namespace {

class DiagnosticsTest : public InputFixture {
protected:
    // This body runs after the members below are set up, so the scene is already loaded when its
    // first frames pass.
    DiagnosticsTest() { ui_.Frames(); }

    // The console's text is HTML. Turned into plain text, its own markup is gone and a logged
    // `<b>` that was escaped correctly reads as typed.
    QString Shown() const {
        return QTextDocumentFragment::fromHtml(text_.property("text").toString()).toPlainText();
    }
    QString TextOf(const QString& name) const { return ui_.Find<TextGraphic>(name).Text(); }
    /// Logs the same lines in every frame.
    Routine LogLiveData() {
        // The loop has no end of its own; it runs until the routine is stopped.
        for (;;) {
            access_.Log("first");
            access_.LogWithPayload("<b>second</b>", "a:'b", "General");
            access_.LogToCategory("third", "Assets");
            co_await stage_.NextFrameWithoutHurry();
        }
    }
    // False means that something in front of the button took the press. Some tests use this merely
    // as a click at a point and ignore the result.
    bool ClickReachesTheApp(QPoint point) {
        const QSignalSpy clicks(&ui_.Find<ConsoleButton>("app"), &ConsoleButton::clicked);
        ui_.Press(point);
        ui_.Release(point);
        return !clicks.isEmpty();
    }

    // The members below look up their objects in this scene, so it has to be declared, and thereby
    // loaded, before them.
    Node& scene_ = ui_.Load(R"(
        import Keyfold.UiKit
        Box {
            anchors.fill: parent
            ConsoleButton { objectName: "app"; anchors.fill: parent; graphic: null }
            InputStateTextScene {}
            PerformanceOverlayScene { objectName: "overlay" }
            DebugConsoleScene { objectName: "console" }
        })");
    DebugConsole& console_ = ui_.Find<DebugConsole>("console");
    QQuickItem& text_ = ui_.Find<QQuickItem>("consoleText");
    DebugConsoleAccess access_{stage_};
};

TEST_F(DiagnosticsTest, OnlyTheExpandedConsoleKeepsThePointerFromTheApp) {
    // The console is still at "Off" here, and clicks pass at all four points.
    for (const QPoint point : {QPoint(50, 50), QPoint(400, 30), QPoint(240, 600), QPoint(460, 430)})
        EXPECT_TRUE(ClickReachesTheApp(point));
    ui_.Click(ui_.Find("Log"));
    EXPECT_EQ(access_.GetCurrentCategory(), "Log");
    EXPECT_FALSE(ClickReachesTheApp({240, 600}));
    EXPECT_FALSE(ClickReachesTheApp({20, 810}));
    ui_.Click(ui_.Find("consoleMode"));
    EXPECT_TRUE(ClickReachesTheApp({240, 600}));
    // Going to "Off" and back ends the mode in which clicks pass through, which the click on
    // `consoleMode` had set.
    access_.ShowCategory("Off");
    access_.ShowCategory("Log");
    EXPECT_FALSE(ClickReachesTheApp({240, 600}));
    access_.SetModeStatic(true);
    EXPECT_TRUE(ClickReachesTheApp({240, 600}));
}

TEST_F(DiagnosticsTest, LiveLinesLastOneFrameAndFollowTheirCategory) {
    access_.AddCategory("Assets");
    // The call is refused here, while the console is at "Off", and accepted further down, while
    // "General" is shown.
    EXPECT_FALSE(access_.SetUntaggedCategory("Assets"));
    RoutineHandle logging = console_.StartRoutine(LogLiveData());
    // Frames have to pass after the switch, so that the routine logs while the category is shown.
    const auto shown_in = [&](const QString& category) {
        access_.ShowCategory(category);
        ui_.Frames(2);
        return Shown().toStdString();
    };
    EXPECT_EQ(shown_in("Off"), "");
    EXPECT_EQ(shown_in("General"), "first\n<b>second</b>");
    EXPECT_TRUE(access_.SetUntaggedCategory("Assets"));
    EXPECT_EQ(shown_in("Assets"), "first\nthird");
    EXPECT_FALSE(access_.SetUntaggedCategory("Unknown"));
    // The refused "Unknown" was not without effect: untagged lines no longer go to "Assets", so
    // "first" is missing.
    EXPECT_EQ(shown_in("Assets"), "third");
    access_.ResetUntaggedCategory();
    ui_.Click(ui_.Find("consoleSearch"));
    ui_.Type("fir");
    EXPECT_EQ(shown_in("General"), "first");
    logging.Stop();
    EXPECT_EQ(shown_in("General"), "");
}

TEST_F(DiagnosticsTest, KeysAndClicksSelectALineAndExposeItsPayload) {
    console_.StartRoutine(LogLiveData());
    access_.ShowCategory("General");
    ui_.Frames(2);
    // Two lines are shown, and -1 means no selection. Four presses of Down go from -1 to 0, to 1,
    // and then stay at 1; four of Up go to 0, to -1, and stay there.
    for (const auto& [key, line] : {std::pair(Qt::Key_Down, 1), std::pair(Qt::Key_Up, -1)}) {
        for (int press = 0; press < 4; ++press)
            ui_.PressKey(key);
        EXPECT_EQ(console_.SelectedLine(), line);
    }
    ClickReachesTheApp({240, 700});
    EXPECT_EQ(console_.SelectedLine(), -1);
    // Three quarters of the way down a text of two lines lies the second, index 1. Its payload
    // must come back with the colon and the quote intact.
    ClickReachesTheApp(text_.mapToScene({30, text_.height() * 0.75}).toPoint());
    EXPECT_EQ(console_.SelectedLine(), 1);
    EXPECT_EQ(access_.GetLinkPayload(), "a:'b");
}

TEST_F(DiagnosticsTest, TheLogKeepsTheLastHundredAndFollowsItsEnd) {
    // The warning is announced beforehand, as this test raises it on purpose. The thread is joined
    // before the frame runs, so the message is certain to have been logged by then.
    WarningWatch::Expect("from a worker");
    std::jthread([] { qWarning("from a worker"); }).join();
    ui_.Frames();
    access_.ShowCategory("Log");
    EXPECT_TRUE(Shown().contains("from a worker"));
    const auto log = [&](int number) {
        console_.OnLogMessage(QString("message %1.").arg(number), "vault.cpp:12",
                              static_cast<LogType>(number % 3));
    };
    // With the worker's message this makes 101, one more than is kept, so the oldest goes and
    // "message 0." stays. The full stop ends the number, so a search for it cannot match a longer
    // one.
    for (int number = 0; number < 100; ++number)
        log(number);
    const ScrollView& scroll = *console_.findChild<ScrollView*>();
    EXPECT_FALSE(Shown().contains("from a worker"));
    EXPECT_TRUE(Shown().contains("message 0."));
    EXPECT_GT(scroll.Offset(), 0);
    EXPECT_EQ(scroll.Offset(), scroll.MaxOffset());

    // From -1, 198 steps down lead to index 197. The hundred messages thus give more than one line
    // apiece.
    console_.MoveSelection(198);
    EXPECT_EQ(console_.SelectedLine(), 197);
    ui_.Advance(300ms);
    ui_.Screenshot("diagnostics_light");
    scene_.Get<Graphic>()->SetColor("#1b1f27");
    ui_.Screenshot("diagnostics_dark");

    // Once the user has scrolled, a new message must leave the view where it is.
    ui_.Wheel(scroll, -10);
    ui_.Advance(1s);
    const qreal offset = scroll.Offset();
    log(100);
    EXPECT_EQ(scroll.Offset(), offset);
    // Of the messages 1 to 100 only one contains this text, so a single line is left.
    console_.SetFilter("message 42");
    EXPECT_TRUE(Shown().endsWith("message 42.") && !Shown().contains('\n'));
}

TEST_F(DiagnosticsTest, TabsAreSortedAndWrapIntoRows) {
    for (const char* category : {"Assets", "Sync", "Clock", "Vault"})
        access_.AddCategory(category);
    // "Off" and "General" come first and the others follow in descending order, whatever the order
    // in which they were added.
    EXPECT_EQ(console_.Categories().join(' ').toStdString(), "Off General Vault Sync Log Clock Assets");
    // The tabs are the last seven child nodes, so index 6 from the back is the first tab and index
    // 1 the sixth. They run from right to left, and the seventh starts a new row above the first.
    const QPoint first = ui_.CentreOf(*console_.ChildNodes().rbegin()[6]);
    const QPoint sixth = ui_.CentreOf(*console_.ChildNodes().rbegin()[1]);
    const QPoint seventh = ui_.CentreOf(*console_.ChildNodes().back());
    EXPECT_TRUE(sixth.x() < first.x() && sixth.y() == first.y());
    EXPECT_TRUE(seventh.x() == first.x() && seventh.y() < first.y());
    ui_.Screenshot("diagnostics_off");
}

TEST_F(DiagnosticsTest, WithoutAConsoleNothingHappens) {
    EXPECT_EQ(access_.GetCurrentCategory(), "Off");
    stage_.Clear();
    access_.Log("lost");
    EXPECT_FALSE(access_.SetUntaggedCategory("General"));
    // "Off" is the answer of a console that is there but shows nothing; no value means that there
    // is no console.
    EXPECT_EQ(access_.GetCurrentCategory(), std::nullopt);
}

TEST_F(DiagnosticsTest, TheReadoutsShowWhatIsGoingOn) {
    ui_.Render();
    ui_.Press({48, stage_.Window().height() - 96});
    EXPECT_TRUE(TextOf("inputState").contains("Pressed: Tap PointerPrimary AnyInput\n"));
    // The readout counts from the bottom left in scaled units: 48 and 96 pixels become 75 and 150,
    // a factor of 1.5625.
    EXPECT_TRUE(TextOf("inputState").contains("Pointer 0 moved (75; 150)"));
    ui_.Advance(1s);
    EXPECT_EQ(TextOf("fps"), "60.0 fps");
    EXPECT_FALSE(TextOf("frameTime").contains("(0 ns)"));
    // This takes the first word of the second line and drops the thousands separators. `toInt`
    // gives 0 for text that is no number, so a malformed readout fails as well.
    EXPECT_GT(TextOf("memory").section('\n', 1, 1).section(' ', 0, 0).remove(',').toInt(), 10'000);
    // While the pointer is held the scene runs at 60 frames a second; three seconds after the
    // release it has dropped to one.
    ui_.Release({});
    ui_.Advance(3s);
    EXPECT_EQ(TextOf("fps"), "1.0 fps");

    auto& overlay = ui_.Find<PerformanceOverlay>("overlay");
    overlay.setProperty("uiScale", 2);
    overlay.ApplyScale();
    EXPECT_EQ(overlay.LocalScale(), QVector3D(2, 2, 1));
}

}  // namespace
}  // namespace keyfold
