#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/toast.h"
#include "tests/screens/entries/entries_fixture.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/list/selection_group.h"

namespace keyfold {
namespace {

class EntryListTest : public EntriesFixture {
protected:
    /// That a text keeps clear of the button at its end, in canvas units.
    static constexpr qreal kRoomBeforeAButton = 8;

    // Titles count from zero, so "Entry 5" is at index 5 if nothing was stored before. The shared
    // "secret" lets a test tell a copied password without knowing the row.
    void StoreMany(int count) {
        for (int index = 0; index < count; ++index)
            Store({.title = "Entry " + std::to_string(index), .fields = {{"ID", "me"}, {"PW", "secret"}}});
    }

    [[nodiscard]] NavigableListView& View() const { return ui_.Find<NavigableListView>("entryListView"); }

    // The list's own record, the highlighted cell and the duplicate button must agree. A cell left
    // highlighted after its selection is gone would otherwise go unnoticed.
    void ExpectNothingSelected() const {
        EXPECT_FALSE(list_->HasSelection());
        EXPECT_EQ(View().GetSelectedCellObject(), nullptr);
        EXPECT_FALSE(ui_.Find("duplicateButton").TakesInput());
        EXPECT_FALSE(editor_->IsActive());
    }
};

TEST_F(EntryListTest, RowShowsTheFirstValueAndOnlyHintsAtTheOthers) {
    // The first character of the second value lies outside the basic plane and takes two UTF-16
    // units. The hint must count it as one: two characters are shown, then six dots. The short
    // "12" gives away nothing, not even its length, as eight dots stand for it.
    Store(
        {.title = "Two\nlines", .url = "a.example", .fields = {{"ID", "me"}, {"PW", "𠮷bc"}, {"PIN", "12"}}});
    Store({.title = "Gap", .fields = {{"ID", "you"}, {"PW", ""}, {"PIN", "1234"}}});
    ShowList();
    const auto value = [this](const char* line) { return TextOf("fieldValue", &ui_.Find(line, &Row(0))); };
    // The line break in the title is shown as a space, so the title stays on one line.
    EXPECT_EQ(TextOf("rowTitle", &Row(0)), "Two lines");
    EXPECT_EQ(value("rowField0"), "me");
    EXPECT_EQ(value("rowField1"), "𠮷b••••••");
    EXPECT_EQ(value("rowField2"), "••••••••");
    EXPECT_TRUE(IsActive("rowUrlMark", &Row(0)));
    // The second entry has no address and an empty second value. Its third value is filled, yet
    // that line stays hidden as well, and the row is lower for it.
    for (const char* hidden : {"rowUrlMark", "rowField1", "rowField2"})
        EXPECT_FALSE(IsActive(hidden, &Row(1))) << hidden;
    EXPECT_LT(Row(1).height(), Row(0).height());
}

TEST_F(EntryListTest, ClicksCopyOpenSelectAndEdit) {
    Store({.title = "Bank",
           .user_name = "Kim",
           .url = "bank.example",
           .fields = {{"ID", ""}, {"PW", "secret"}}});
    Store({.title = "Trap", .url = "file:///bin/sh"});
    ShowList();
    // The first field is empty, but the second keeps its own place in the row and is copied from
    // there.
    Click("rowField1", &Row(0));
    EXPECT_EQ(desktop_.copied, QStringList{"secret"});
    EXPECT_EQ(TextOf("toastText"), "Copied\nBank (Kim) · PW");

    Click("rowUrlMark", &Row(0));
    Click("rowUrlMark", &Row(1));
    // Opening the bank's address also copied its password, hence the second "secret". The file
    // address of the other entry was refused, and nothing was opened or copied for it.
    EXPECT_EQ(desktop_.copied, QStringList({"secret", "secret"}));
    EXPECT_EQ(desktop_.opened, QStringList{"https://bank.example"});
    EXPECT_TRUE(TextOf("toastText").contains("not a web address"));
    desktop_.browser_fails = true;
    Click("rowUrlMark", &Row(0));
    EXPECT_TRUE(TextOf("toastText").contains("No browser")) << "a browser that fails is told of too";
    desktop_.browser_fails = false;

    Click("rowField1", &Row(0));
    EXPECT_FALSE(list_->HasSelection()) << "copying and opening select nothing";
    EXPECT_EQ(View().GetSelectedCellObject(), nullptr) << "nor do they look as if they did";
    // The first Down enters the list at row 0, the second goes on to row 1. The clicks on parts of
    // row 0 that follow must leave that selection alone.
    PressKeys({Qt::Key_Down, Qt::Key_Down});
    Click("rowField1", &Row(0));
    Click("rowUrlMark", &Row(0));
    EXPECT_EQ(list_->SelectedEntry(), rig_.Entries()[1]);
    EXPECT_EQ(View().GetSelectedCellObject(), &Row(1));
    ui_.PressKey(Qt::Key_Up);
    EXPECT_EQ(list_->SelectedEntry(), rig_.Entries()[0]) << "the keys go on from the selected row";

    // Row 0 is selected at this point, so the first click on row 1 only selects it and the second
    // one opens it.
    Click("rowTitle", &Row(1));
    EXPECT_FALSE(editor_->IsActive());
    Click("rowTitle", &Row(1));
    EXPECT_EQ(TextOf("titleInput"), "Trap");
}

TEST_F(EntryListTest, CopyNoticeNamesTheEntryAndTheFieldInFull) {
    const std::string title = "Harbour Bank of the Northern Prefectures, main branch, business accounts";
    const std::string label = "お客様番号またはメールアドレス（ご家族用）";
    Store({.title = title, .user_name = "Kim Tanaka, joint account", .fields = {{label, "secret"}}});
    ShowList();
    Click("rowField0", &Row(0));
    const QString notice = TextOf("toastText");
    EXPECT_EQ(notice, QString::fromStdString("Copied\n" + title + " (Kim Tanaka, joint account) · " + label));
    // The drawn text is the node's first child, which tells whether it was cut and how many lines
    // it takes. The pointer is used again for the second notice.
    const QQuickItem* text = ui_.Find("toastText").childItems().at(0);
    EXPECT_FALSE(text->property("truncated").toBool());
    EXPECT_GT(text->property("lineCount").toInt(), 3);

    // However long the names, the notice gives them whole and wraps within the window.
    const std::string long_title(300, 'W');
    const std::string long_user(300, 'w');
    Store({.title = long_title, .user_name = long_user, .fields = {{label, "x"}}});
    list_->ShowAllEntries();
    Settle();
    Click("rowField0", &Row(1));
    EXPECT_EQ(TextOf("toastText"),
              QString::fromStdString("Copied\n" + long_title + " (" + long_user + ") · " + label));
    EXPECT_FALSE(text->property("truncated").toBool());
    EXPECT_LT(ui_.Find("toast").height(), View().height());
}

TEST_F(EntryListTest, SearchWaitsForAPauseAndKeepsTheSelectedEntryInView) {
    StoreMany(200);
    ShowList();
    // Selects the last entry, so the list is scrolled to its end. The letters typed next go to the
    // search although the list has the focus.
    PressKeys({Qt::Key_Down, Qt::Key_End});
    ui_.Type("ry 1");
    EXPECT_EQ(list_->ShownEntries().size(), 200);
    Settle();
    // "ry 1" matches "Entry 1", the ten from 10 to 19 and the hundred from 100 to 199, which makes
    // 111. "Entry 199" is the last of them, at index 110.
    ASSERT_EQ(list_->ShownEntries().size(), 111);
    EXPECT_EQ(TextOf("rowTitle", &Row(110)), "Entry 199");
    // The search drops the selection, but the row that was selected is still the one in view.
    ExpectNothingSelected();

    ui_.Type("x");
    Settle();
    EXPECT_TRUE(IsActive("noMatchNotice"));
    Click("clearSearchButton");
    EXPECT_FALSE(IsActive("noMatchNotice"));
    EXPECT_EQ(View().Count(), 200);
}

TEST_F(EntryListTest, ScrollingToTheTopClearsTheSelection) {
    StoreMany(50);
    ShowList();
    // Home selects the first row with the list already at the top, End the last one with it
    // scrolled down. The button must clear the selection in both cases, even when there is nothing
    // to scroll.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
        PressKeys({Qt::Key_Escape, Qt::Key_Down, key});
        ASSERT_TRUE(list_->HasSelection());
        Click("scrollToTopButton");
        EXPECT_EQ(View().Offset(), 0);
        ExpectNothingSelected();
        Click("searchInput");
    }
}

TEST_F(EntryListTest, KeyboardFindsCopiesAndEdits) {
    StoreMany(30);
    ShowList();
    ui_.Type("y 2");
    // "y 2" leaves "Entry 2" and 20 to 29. Return goes to the first match, Down to "Entry 20", and
    // the arrows to the sides pick the value that the last Return copies.
    PressKeys({Qt::Key_Return, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
               Qt::Key_Return});
    EXPECT_EQ(desktop_.copied, QStringList{"secret"});
    EXPECT_TRUE(TextOf("toastText").contains("Entry 20"));

    // Up leads back to "Entry 2". With no value picked in it, Return opens the entry instead of
    // copying.
    PressKeys({Qt::Key_Up, Qt::Key_Return});
    Settle();
    EXPECT_EQ(TextOf("titleInput"), "Entry 2");
    ui_.PressKey(Qt::Key_Escape);
    FinishLeaving();
    EXPECT_EQ(FocusName(), "entryListView");
    PressKeys({Qt::Key_Tab, Qt::Key_Tab});
    EXPECT_EQ(FocusName(), "duplicateButton");
}

TEST_F(EntryListTest, TheEndOfTheListLeavesRoomForTheSyncChip) {
    StoreMany(29);
    // Stored after 29 others, so it is at index 29 and ends the list. Its wide title reaches as
    // far to the right as a title can.
    Store({.title = std::string(80, 'W'), .user_name = "the last one"});
    auto& chip = Load(R"(SyncIndicatorScene { caption: "Your changes have not been uploaded yet" })");
    ShowList();
    qobject_cast<BusyOverlay*>(&chip)->ShowWhile(BusyLayout::Indicator);
    PressKeys({Qt::Key_Down, Qt::Key_End});
    Settle();
    const QRectF title = ui_.RectOf(ui_.Find<QQuickItem>("rowTitle", &Row(29)));
    const QRectF sign = ui_.RectOf(ui_.Find<QQuickItem>("syncIndicatorChip"));
    EXPECT_FALSE(title.intersects(sign))
        << "the title ends at " << title.bottom() << ", the chip begins at " << sign.top();
    // A title scrolled out of sight would not meet the chip either, so it must also lie within the
    // view.
    EXPECT_TRUE(ui_.RectOf(View()).contains(title));
    ScreenshotAllLooks("list-end-with-sync-chip");
}

TEST_F(EntryListTest, ALongSearchStopsShortOfTheClearButton) {
    ShowList();
    ui_.Type(QString(60, 'W'));
    Settle();
    const auto& field = ui_.Find<QQuickItem>("searchInput");
    // Both rectangles are taken relative to the same parent, or their edges could not be compared.
    const QRectF text = ui_.RectOf(field, field.parentItem());
    const QRectF button = ui_.RectOf(ui_.Find<QQuickItem>("clearSearchButton"), field.parentItem());
    EXPECT_LE(text.right() + kRoomBeforeAButton, button.left());
    ScreenshotAllLooks("list-long-search");
}

TEST_F(EntryListTest, OnlyAnEmptyVaultLiftsTheGuard) {
    ShowList();
    EXPECT_TRUE(IsActive("emptyVaultNotice"));
    // With no entries there is nothing to guard, so the settings open without asking for the
    // password.
    Click("settingsButton");
    EXPECT_TRUE(IsActive("guarded"));

    ui_.Find("guarded").SetActive(false);
    StoreMany(1);
    // The search matches nothing, so the list looks as empty as before. The guard must go by the
    // vault and not by the rows shown.
    TypeInto("searchInput", "nothing");
    Click("settingsButton");
    Click("unlockCancel");
    EXPECT_FALSE(IsActive("guarded"));
    Click("settingsButton");
    // The password is enough by itself; no key confirms it.
    ui_.Type(kAppPassword);
    EXPECT_TRUE(IsActive("guarded"));
}

TEST_F(EntryListTest, LockForgetsEverythingAndTheNextVisitStartsAfresh) {
    StoreMany(3);
    ShowList();
    Click("rowField1", &Row(1));
    TypeInto("searchInput", "2");
    list_->CloseForLock();
    // Gives whatever was still pending, such as the search just typed, time to run. The list must
    // stay empty all the same.
    Settle();
    EXPECT_EQ(View().Count(), 0);
    EXPECT_EQ(TextOf("toastText"), "");

    // Starts inactive, so its being active after the next visit can only come from the list, which
    // is handed it as a property.
    Node& ready = Load("Node { active: false }");
    list_->setProperty("readyObject", QVariant::fromValue(&ready));
    ShowList();
    EXPECT_TRUE(ready.IsActive());
    EXPECT_EQ(View().Count(), 3);
    EXPECT_EQ(TextOf("searchInput"), "");
    EXPECT_EQ(FocusName(), "searchInput");
    ExpectNothingSelected();
}

TEST_F(EntryListTest, NothingAsksForFramesWhileIdle) {
    StoreMany(30);
    ShowList();
    // Five seconds let the running motions end before the count. At most 11 frames in ten seconds
    // is about one a second, far from a steady redraw.
    const auto frames_in_ten_seconds = [this] {
        ui_.Advance(5s);
        return ui_.CountFramesOver(10s);
    };
    // A turn of the wheel sets the list moving, so the count also shows that scrolling comes to
    // rest.
    ui_.Wheel(View(), 1);
    EXPECT_LE(frames_in_ten_seconds(), 11);
    Edit(1);
    ASSERT_TRUE(editor_->IsActive());
    EXPECT_LE(frames_in_ten_seconds(), 11);
}

TEST_F(EntryListTest, Screenshots) {
    rig_.Record().character_key = 1;
    ShowList();
    ScreenshotAllLooks("list-empty");
    Store(
        {.title = "Harbour Bank",
         .user_name = "Joint account",
         .url = "https://bank.example",
         .fields = {{"Login ID", "kim.tanaka@example.org"}, {"Password", "k3V!x9-Qw2zt"}, {"PIN", "4821"}}});
    // Every text here is too long for its place, which shows how a row cuts them.
    Store({.title = "とても長い名前のオンラインショッピングサイトの会員ページ（家族用）",
           .user_name = std::string(300, 'w'),
           .url = "shop.example",
           .fields = {{"お客様番号またはメールアドレス", std::string(300, 'm')}, {"パスワード", "abcdef"}}});
    Store({.title = "Home Wi-Fi", .fields = {{"", ""}, {"Passphrase", "correct horse"}}});
    Store({.title = "Bicycle lock"});
    StoreMany(3);
    list_->ShowAllEntries();
    PressKeys({Qt::Key_Down, Qt::Key_Right, Qt::Key_Right});
    ScreenshotAllLooks("list");
    ScreenshotAllLooks("list-copied", [this] { Click("rowField0", &Row(1)); });
    ui_.PressKey(Qt::Key_Return);
    stage_.Window().resize(1100, 700);
    Settle();
    ui_.Screenshot("list-wide");
    stage_.Window().resize(320, 480);
    // No entry contains "zzz", so the smallest window is pictured with an empty result.
    ui_.Type("zzz");
    Settle();
    ui_.Screenshot("list-small");
}

}  // namespace
}  // namespace keyfold
