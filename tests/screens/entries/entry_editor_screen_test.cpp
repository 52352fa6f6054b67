/*
 * Drives the entry editor with simulated keys, clicks, drags and clock steps, then compares three
 * places: what the screen shows, the entries in memory and the vault as read back from disk. Each
 * test starts from a shown list with one stored entry. An edit usually begins through the list or
 * the add button and ends by leaving, locking or deleting, and it is the ending that writes.
 * Saving has to be over before the disk is read, so the checks on saved entries come after the
 * step that finishes the leaving or the lock.
 */
#include <iostream>

#include <QCoreApplication>
#include <QGuiApplication>

#include "scene/image_graphic.h"
#include "scene/scroll_view.h"
#include "scene/text_field.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "tests/screens/entries/entries_fixture.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

class EntryEditorTest : public EntriesFixture {
protected:
    // The member initialiser of bank_ runs before this body, so the entry is already stored when
    // the list is first shown.
    EntryEditorTest() { ShowList(); }

    // Rows are named by a zero-based index. In the stored entry, row 0 is "ID" and row 1 is "PW",
    // which is why most tests work on row 1.
    [[nodiscard]] Node& FieldRow(int index) const { return ui_.Find("fieldRow" + QString::number(index)); }

    // A click on the back button only begins the leaving; the second call sees it through. Tests
    // that start it by Escape or by a swipe make that second call themselves.
    void Leave() {
        ui_.Click(ui_.Find("editorBackButton"));
        FinishLeaving();
    }

    // The text arrives as preedit, the unfinished state of an input method, and no commit event
    // follows. It reaches the stored entry only if the editor commits it by itself. Some item must
    // hold the focus, as the event is sent straight to it.
    void Compose(const QString& text) {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(stage_.Window().activeFocusItem(), &event);
    }

    /// Drags the editor to the right by its top bar and lets go.
    void Swipe() { ui_.Release(ui_.Drag({150, 10}, {30, 0}, 8)); }

    /// As the watchdog does. Gives whether a save was due.
    bool Lock() {
        // The pending input is taken before either screen closes, because closing empties the
        // fields. The caller has to do the save itself when the result is true.
        const bool due = editor_->CommitPendingInput();
        editor_->CloseForLock();
        list_->CloseForLock();
        return due;
    }

    // Reads the vault back from disk, so it shows only what a save has written. rig_.Entries() is
    // the list in memory, and an entry put there by Store is not on disk until something saves.
    [[nodiscard]] EntryList Saved() { return rig_.OnDisk().entries.entries; }

    // Points at the very entry the list holds, so a test can change it behind the editor's back or
    // see an edit arrive in it. That stops being so once the list is replaced or cleared.
    EntryPtr bank_ = Store({.title = "Bank", .fields = {{"ID", "kim"}, {"PW", "old"}}});
};

TEST_F(EntryEditorTest, NewEntryIsSavedShownAndSelectedButNotOpenedAgain) {
    // The search is left filled on purpose. The new title does not contain "bank", so the search
    // must be emptied for the new entry to show.
    ui_.Type("bank");
    Click("addButton");
    ui_.Type("銀行");
    // Five steps lead from the title through user name, address, extra text and the first row's
    // label to its value. Two more pass the second row's label and reach its value.
    PressKeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    ui_.Type("me");
    PressKeys({Qt::Key_Tab, Qt::Key_Tab});
    // The "é" is refused as it is typed, so "p1" is what gets saved.
    ui_.Type("pé1");
    Leave();
    EXPECT_FALSE(editor_->IsActive());
    EXPECT_EQ(TextOf("searchInput"), "");
    EXPECT_EQ(list_->SelectedEntry(), rig_.Entries().at(1));
    const EntryPtr saved = Saved().at(1);
    EXPECT_EQ(saved->title, "銀行");
    EXPECT_EQ(saved->fields, (std::vector<EntryField>{{"Login ID", "me"}, {"Password", "p1"}}));
    // The editor asks for no identifier, so a filled one shows that the entry was given one on the
    // way to the disk.
    EXPECT_NE(saved->id, "");
}

TEST_F(EntryEditorTest, KeysTypedDuringASlideAreNotLost) {
    ui_.Click(ui_.Find("addButton"));
    // The keys follow the click with no settling between, so they fall into the slide. " Mail bx"
    // loses its last letter to the Backspace, "ox" makes it " Mail box", and the leading space is
    // gone from the saved title.
    ui_.Type(" Mail bx");
    ui_.PressKey(Qt::Key_Backspace);
    Settle();
    ui_.Type("ox");
    ui_.PressKey(Qt::Key_Escape);
    // Typed right after Escape, while the editor is still leaving: these letters belong to the
    // search already, and the "k" sent after the slide completes "bank".
    ui_.Type("ban");
    FinishLeaving();
    ui_.Type("k");
    EXPECT_EQ(Saved().at(1)->title, "Mail box");
    EXPECT_EQ(TextOf("searchInput"), "bank");
}

// The entry holds what input fields would not give back unchanged: a line break in the title,
// blank rows, a byte that is not valid UTF-8 and a CRLF in the memo. Writing the fields back
// without a change would damage it, so viewing must not write at all.
TEST_F(EntryEditorTest, LookingChangesAndWritesNothing) {
    *bank_ = {
        .id = "id", .title = "a\nb", .fields = {{"", ""}, {"", "日本"}, {}, {"", "\xFF"}}, .memo = "x\r\ny"};
    // A copy by value, since bank_ itself is what a stray write would alter.
    const Entry before = *bank_;
    Edit(0);
    // All four rows are shown, the blank ones too.
    EXPECT_TRUE(FieldRow(3).IsActive());
    Leave();
    Click("addButton");
    Leave();
    Click("rowTitle", &Row(0));
    Click("duplicateButton");
    EXPECT_EQ(TextOf("editorOutlook"), "Change something to keep this copy");
    Leave();
    EXPECT_EQ(*bank_, before);
    EXPECT_EQ(rig_.Entries().size(), 1);
    // Even the stored entry is missing on disk, which proves that none of the three visits caused
    // a save.
    EXPECT_TRUE(Saved().empty());
    // The closed editor keeps no value behind in its rows.
    EXPECT_EQ(TextOf("valueInput", &FieldRow(1)), "");
}

TEST_F(EntryEditorTest, ChangedCopyBecomesAnEntryOfItsOwn) {
    Click("rowTitle", &Row(0));
    Click("duplicateButton");
    // The copy counts as an entry only once it differs from its source; this change is what makes
    // it one.
    TypeInto("valueInput", "new", &FieldRow(1));
    Swipe();
    Settle();
    FinishLeaving();
    const EntryList saved = Saved();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0]->fields[1].value, "old");
    EXPECT_EQ(saved[1]->fields[1].value, "new");
    EXPECT_NE(saved[1]->id, saved[0]->id);

    // Opening the first entry again shows that the rows are filled afresh and keep nothing of the
    // copy.
    Edit(0);
    EXPECT_EQ(TextOf("valueInput", &FieldRow(1)), "old");
    Click("deleteButton");
    EXPECT_TRUE(dialog_->IsOpen()) << "the editor is back in its place";
}

TEST_F(EntryEditorTest, MissingTitleIsAnnouncedAndSuppliedByLeavingAsByTheLock) {
    const std::function<void()> changes[] = {
        [this] { TypeInto("urlInput", "a.example"); },
        [this] { Click("generateButton", &FieldRow(1)); },
    };
    // Two changes, each ended in two ways, make four new entries. With the stored one that gives
    // the five expected below, and index 0 is skipped there because it has its own title.
    for (const auto& change : changes) {
        for (const bool locks : {false, true}) {
            Click("addButton");
            change();
            // Nothing is missing from a new entry: it is told, not warned, what its title will be.
            EXPECT_EQ(TextOf("editorOutlook"), "Without a title, this entry is saved as “Untitled”");
            EXPECT_FALSE(IsActive("titleWarning"));
            EXPECT_FALSE(IsActive("titleRequired"));
            if (locks) {
                // The lock only reports that a save is due, so the test saves in its place and
                // then shows the list again for the next turn.
                EXPECT_TRUE(Lock());
                rig_.Save();
                ShowList();
            } else {
                Leave();
            }
        }
    }
    const EntryList saved = Saved();
    ASSERT_EQ(saved.size(), 5);
    for (std::size_t index = 1; index < saved.size(); ++index)
        EXPECT_EQ(saved[index]->title, "Untitled") << index;

    // A stored entry cannot lose its title, so emptying it is what the warning is for.
    Edit(0);
    EXPECT_FALSE(IsActive("titleRequired"));
    TypeInto("titleInput", "");
    EXPECT_TRUE(IsActive("titleWarning"));
    EXPECT_TRUE(IsActive("titleRequired"));
    EXPECT_EQ(TextOf("editorOutlook"), "Left empty, the title stays as it was");
}

TEST_F(EntryEditorTest, LockAtAnyMomentOfLeavingKeepsTheEditOnce) {
    const std::function<void()> moments[] = {
        [] {},
        [this] { ui_.PressKey(Qt::Key_Escape); },
        [this] { Swipe(); },
        [this] { Click("deleteButton"); },
    };
    // The round number doubles as the typed value, so each pass writes something new: "1", "2",
    // "3", then "4".
    for (int round = 1; const auto& begin_leaving : moments) {
        SCOPED_TRACE(round);
        Edit(0);
        TypeInto("valueInput", QString::number(round), &FieldRow(1));
        TypeInto("userNameInput", "");
        // The user name has just been emptied and holds only unfinished input when the lock comes.
        // It must still arrive in the entry as typed.
        Compose("へんかん");
        begin_leaving();
        // Leaving has begun its own save; the lock waits for that one.
        if (Lock())
            rig_.Save();
        EXPECT_EQ(rig_.Await(rig_->local.FinishSaves()), VaultStatus::Ok);
        EXPECT_EQ(Saved().at(0)->fields.at(1).value, std::to_string(round));
        // Only the last moment asks a question. Its first button is the one that deletes, and
        // pressing it after the lock must remove nothing, as the entry count below confirms.
        if (dialog_->IsOpen())
            Click("messageFirst");
        Settle();
        // A leaving that was under way when the lock came must not bring the list back afterwards.
        EXPECT_FALSE(list_->IsActive());
        ASSERT_EQ(rig_.Entries().size(), 1);
        EXPECT_EQ(bank_->fields[1].value, std::to_string(round));
        EXPECT_EQ(bank_->user_name, "へんかん");
        // The memo gains one line break with each round's edit, so a higher count would mean an
        // edit was applied twice. The counter moves on here, after the comparison, and the trace
        // message set at the top keeps the old number.
        EXPECT_EQ(std::ranges::count(bank_->memo, '\n'), round++);
        EXPECT_EQ(TextOf("memoInput"), "");
        // With the edit taken and the editor closed, a second commit has nothing left to give.
        EXPECT_FALSE(editor_->CommitPendingInput());
        ShowList();
    }
}

TEST_F(EntryEditorTest, EditingGoesOnAfterACommit) {
    Click("addButton");
    ui_.Type("Mail");
    // A commit does not end the editing. The letters typed after it must go into the same entry,
    // so two entries are saved, not three, and the title reads "Mailbox".
    EXPECT_TRUE(editor_->CommitPendingInput());
    ui_.Type("box");
    Leave();
    ASSERT_EQ(Saved().size(), 2);
    EXPECT_EQ(Saved()[1]->title, "Mailbox");
}

TEST_F(EntryEditorTest, EditSurvivesItsEntryBeingReplacedOrRemoved) {
    Edit(0);
    ui_.Type("ing");
    // The list now holds new objects with the same content, so the one opened for editing is no
    // longer in it. The edit has to land in the replacement, and without undoing the address
    // changed there.
    rig_.Entries() = DeepCopy(rig_.Entries());
    rig_.Entries()[0]->url = "merged.example";
    Leave();
    ASSERT_EQ(Saved().size(), 1);
    EXPECT_EQ(Saved()[0]->url, "merged.example");
    EXPECT_EQ(TextOf("rowTitle", &Row(0)), "Banking");

    Edit(0);
    ui_.Type("!");
    // With its entry gone from the list, the edit must bring it back rather than vanish.
    rig_.Entries().clear();
    Leave();
    EXPECT_EQ(Saved().at(0)->title, "Banking!");
}

TEST_F(EntryEditorTest, DeleteAsksFirstAndWritesNothingIntoTheEntry) {
    Store({.title = "Other"});
    // The list was already on screen when the second entry was stored, so it has to be told to
    // show it.
    list_->ShowAllEntries();
    const Entry before = *bank_;
    Edit(0);
    TypeInto("valueInput", "new", &FieldRow(1));
    Click("deleteButton");
    // A swipe while the question is open must not carry the editor away behind it. The second
    // button then declines, and the edit is still there.
    Swipe();
    ui_.Advance(2s);
    Click("messageSecond");
    EXPECT_TRUE(editor_->IsModified());

    Click("deleteButton");
    Click("messageFirst");
    FinishLeaving();
    // The value "new" was typed but not left or committed, so the removed entry keeps its old
    // content.
    EXPECT_EQ(*bank_, before);
    ASSERT_EQ(Saved().size(), 1);
    EXPECT_EQ(TextOf("rowTitle", &Row(0)), "Other");
    EXPECT_EQ(list_->SelectedEntry(), rig_.Entries().at(0));
    EXPECT_FALSE(editor_->IsActive());
}

TEST_F(EntryEditorTest, DeletingHandsTheKeyboardToTheEntryInItsPlaceOrToTheSearch) {
    Store({.title = "Cinema"});
    Store({.title = "Dentist"});
    list_->ShowAllEntries();
    // An ASSERT returns only from this lambda and not from the test, and it needs the lambda to
    // return void. The pointer is checked first because the line after it dereferences it.
    const auto expect_keyboard_on = [&](const char* title) {
        ASSERT_EQ(FocusName(), "entryListView");
        ASSERT_NE(list_->SelectedEntry(), nullptr);
        EXPECT_EQ(list_->SelectedEntry()->title, title);
    };

    Edit(0);
    Click("deleteButton");
    Click("messageFirst");
    FinishLeaving();
    expect_keyboard_on("Cinema");
    ui_.PressKey(Qt::Key_Down);
    expect_keyboard_on("Dentist");

    // Return opens the selected entry, Up goes from the title to the delete button, and Return
    // asks. Left is needed to get to the button that confirms.
    const auto delete_by_keyboard = [&] {
        ui_.PressKey(Qt::Key_Return);
        Settle();
        ui_.PressKey(Qt::Key_Up);
        ASSERT_EQ(FocusName(), "deleteButton");
        ui_.PressKey(Qt::Key_Return);
        Settle();
        PressKeys({Qt::Key_Left, Qt::Key_Return});
        FinishLeaving();
    };
    // The last one's place is taken by the one before it.
    delete_by_keyboard();
    expect_keyboard_on("Cinema");

    // Removes the only entry left. No row can take the focus then, so the search gets it and
    // typing works at once.
    delete_by_keyboard();
    EXPECT_EQ(FocusName(), "searchInput");
    ui_.Type("x");
    EXPECT_EQ(TextOf("searchInput"), "x");
    EXPECT_EQ(Saved().size(), 0);
}

TEST_F(EntryEditorTest, FailedSaveIsShownAndTheEditStaysInMemory) {
    Edit(0);
    ui_.Type("2");
    // The outage lives until the end of the test, so it covers the save that leaving starts.
    const FolderOutage outage(rig_.DataFolder());
    Leave();
    EXPECT_EQ(dialog_->CurrentMessage(), MessageId::LocalFileFailed);
    Click("messageSecond");
    EXPECT_FALSE(editor_->IsActive());
    // The failed save does not roll the edit back: memory holds "Bank2" although the disk could
    // not take it.
    EXPECT_EQ(bank_->title, "Bank2");
}

TEST_F(EntryEditorTest, AFullVaultRefusesNewEntriesAndNamesTheCauseWhenASaveIsRefused) {
    EntryList& entries = rig_.Entries();
    // Each under an identifier of its own: a save keeps one version of each.
    for (std::size_t i = entries.size(); i < VaultJson::kMostEntries; ++i) {
        entries.push_back(DeepCopy(*bank_));
        entries.back()->id = "copy " + std::to_string(i);
    }
    ShowList();
    Click("addButton");
    EXPECT_FALSE(editor_->IsActive());
    EXPECT_TRUE(TextOf("toastText").contains("vault is full"));
    Click("rowTitle", &Row(0));
    // Duplicating would add an entry just as the add button does, and is refused at the same
    // limit.
    Click("duplicateButton");
    EXPECT_FALSE(editor_->IsActive());
    EXPECT_EQ(entries.size(), VaultJson::kMostEntries);

    // As a merge could leave it.
    Store({.title = "One too many"});
    // The vault is now one above the limit. Editing an existing entry adds nothing and is allowed,
    // but the save is refused as a whole, and the edit stays in memory.
    Edit(0);
    ui_.Type("2");
    Leave();
    EXPECT_EQ(dialog_->CurrentMessage(), MessageId::VaultFull);
    Click("messageSecond");
    EXPECT_EQ(bank_->title, "Bank2");
}

TEST_F(EntryEditorTest, RowsComeAndGoWithinTheirLimitsAndTheMemoStaysInReach) {
    Edit(0);
    // Two rows are the least an entry keeps here, so there is nothing to remove yet.
    EXPECT_FALSE(IsActive("removeRowButton"));
    // Three more rows make five, where the add button disappears. Each turn scrolls down first to
    // bring that button into reach, and typing goes straight into the new row's label.
    for (const char* label : {"c", "d", "e"}) {
        ui_.Wheel(ui_.Find("editorScroll"), 20);
        Click("addRowButton");
        ui_.Type(label);
    }
    EXPECT_FALSE(IsActive("addRowButton"));
    // From the last label, one Tab goes to its value and the next to the memo.
    PressKeys({Qt::Key_Tab, Qt::Key_Tab});
    Settle();
    EXPECT_EQ(FocusName(), "memoInput");
    EXPECT_GE(ui_.Find("memoInput").height(), 100);
    EXPECT_LT(ui_.CentreOf(ui_.Find("memoInput")).y(), stage_.Window().height());

    // Up goes from the memo to the remove button and Space presses it. The last row, "e", goes,
    // which leaves four rows ending in "d", and the focus stays on the button.
    PressKeys({Qt::Key_Up, Qt::Key_Space});
    EXPECT_EQ(FocusName(), "removeRowButton");
    Leave();
    EXPECT_EQ(Saved()[0]->fields.size(), 4);
    EXPECT_EQ(Saved()[0]->fields.back().label, "d");
}

TEST_F(EntryEditorTest, TheMemoShowsWholeLinesAtEveryWindowHeight) {
    std::string memo;
    for (int line = 1; line <= 40; ++line)
        memo += "Line " + std::to_string(line) + "\n";
    bank_->memo = memo;
    Edit(0);
    const auto& field = ui_.Find<TextField>("memoInput");
    auto* editor = field.property("editor").value<QQuickItem*>();
    // Gives the top of a line within the inner text item, read from the rectangle a caret would
    // have there.
    const auto line_top = [&](int line) {
        QRectF caret;
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, caret),
                                  Q_ARG(int, 8 * (line - 1) - (line > 10 ? line - 10 : 0)));
        return caret.top();
    };
    // The distance between two neighbouring tops is the height of one line, spacing included.
    const qreal step = line_top(3) - line_top(2);
    const int width = stage_.Window().width();
    // The step of 17 gives 21 heights from 560 to 900, so that the leftover space differs from one
    // to the next.
    for (int height = 560; height <= 900; height += 17) {
        stage_.Window().resize(width, height);
        Settle();
        const qreal shown = field.height() - line_top(1);
        // The remainder is what would show of a cut line. With lines of 20, a shown height of
        // 120.5 leaves 0.5 and passes, while 110 leaves 10 and fails.
        EXPECT_LT(std::fmod(shown, step), 1) << height << ": " << shown << " for lines of " << step;
        EXPECT_GE(field.height(), 100) << height;
    }
}

TEST_F(EntryEditorTest, EscapeStillLeavesAfterTheRowWithTheCaretIsRemoved) {
    Edit(0);
    // The new row takes the caret, so removing it takes away the item that had the focus. Escape
    // must still find its way to the editor.
    Click("addRowButton");
    Click("removeRowButton");
    ui_.PressKey(Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(editor_->IsActive());
}

TEST_F(EntryEditorTest, TabGoesRoundTheInputsAndArrowsReachTheButtons) {
    Edit(0);
    // Going back from the title wraps round to the memo, and one step further is inside the last
    // row. Two Tabs then return over the memo to the title.
    ui_.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "memoInput");
    ui_.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(FieldRow(1).isAncestorOf(stage_.Window().activeFocusItem()));
    PressKeys({Qt::Key_Tab, Qt::Key_Tab});
    EXPECT_EQ(FocusName(), "titleInput");
    ui_.PressKey(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "deleteButton");
    ui_.PressKey(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "titleInput");
    // Walking through the fields is no change, so leaving now would have nothing to save.
    EXPECT_FALSE(editor_->IsModified());
}

TEST_F(EntryEditorTest, GeneratorCyclesItsModesAndSparesAStoredValue) {
    Edit(0);
    EXPECT_FALSE(IsActive("generateButton", &FieldRow(1)));
    // Emptying the "ID" row does not bring the generator there; only the "PW" row offers it once
    // its value is gone.
    TypeInto("valueInput", "", &FieldRow(0));
    EXPECT_FALSE(IsActive("generateButton", &FieldRow(0)));

    TypeInto("valueInput", "", &FieldRow(1));
    // Each pair is the length just made and the length announced for the next press. The fourth
    // press shows the cycle closing: 10, 12, 14 and 10 again.
    for (const auto& [length, next] : {std::pair{10, "12"}, {12, "14"}, {14, "10"}, {10, "12"}}) {
        Click("generateButton", &FieldRow(1));
        EXPECT_EQ(TextOf("valueInput", &FieldRow(1)).size(), length);
        EXPECT_TRUE(TextOf("generatorMode", &FieldRow(1)).contains(next));
        EXPECT_GT(ui_.Find<ImageGraphic>("strengthBar", &FieldRow(1)).FillAmount(), 0);
    }
    // The line about the next press goes with the focus, and comes back with it.
    ui_.Click(ui_.Find<TextField>("titleInput"));
    EXPECT_FALSE(IsActive("generatorMode", &FieldRow(1)));
    ui_.Click(ui_.Find<TextField>("labelInput", &FieldRow(1)));
    EXPECT_TRUE(IsActive("generatorMode", &FieldRow(1)));
    TypeInto("valueInput", "", &FieldRow(1));
    EXPECT_FALSE(IsActive("generatorMode", &FieldRow(1)));
    EXPECT_EQ(ui_.Find<ImageGraphic>("strengthBar", &FieldRow(1)).FillAmount(), 0);
}

TEST_F(EntryEditorTest, AValueRefusesWhatIsNotPrintableAsciiAndShowsItBriefly) {
    Edit(0);
    const auto& value = ui_.Find<TextField>("valueInput", &FieldRow(1));
    const QList<InputFocusTint*> tints = FieldRow(1).findChildren<InputFocusTint*>();
    // The row has a tint for more than one input, so the right one is found by the address of its
    // field.
    const auto tint = std::ranges::find_if(tints, [&](const auto* tint) { return &tint->Field() == &value; });
    ASSERT_NE(tint, tints.end());
    const auto& frame = *(*tint)->GetNode().Get<Graphic>();
    TypeInto("valueInput", "pw", &FieldRow(1));
    // Taken after typing, when the field already has its focus colour. The refusal is compared
    // with that and not with the colour at rest.
    const QColor editing = frame.Color();
    // The composed character and the "é" are both refused, but the "!" in the same input is kept,
    // which gives "pw!".
    Compose("鍵");
    ui_.Type("é!");
    EXPECT_EQ(TextOf("valueInput", &FieldRow(1)), "pw!");
    EXPECT_NE(frame.Color(), editing);
    ScreenshotAllLooks("editor-refused");
    ui_.Advance(1s);
    EXPECT_EQ(frame.Color(), editing);
}

TEST_F(EntryEditorTest, EveryLineShowsItsStartOnceTheFocusMovesOnAndKeepsClearOfItsBorder) {
    const QString long_text =
        "https://github.com/login?return_to=%2Fsettings%2Fsecurity%2Fkeys%2Fnew&source=header";
    // Where the first character is drawn, and how far the text may reach at the right, in the field's frame.
    const auto start = [](const TextField& field) {
        // The first character's place is asked of the inner text item and mapped to the field, so
        // it moves left when long text scrolls.
        auto* editor = field.property("editor").value<QQuickItem*>();
        QRectF first;
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        return editor->mapToItem(&field, first.topLeft()).x();
    };
    // Measures from the right edge of the text area, padding taken off, to the right edge of the
    // drawn frame.
    const auto room_at_right = [](const TextField& field) {
        const auto* frame = field.parentItem()->property("frame").value<QQuickItem*>();
        const qreal padding = field.property("rightPadding").toReal();
        return frame->width() - field.mapToItem(frame, {field.width() - padding, 0}).x();
    };
    Click("addButton");
    for (const char* name :
         {"titleInput", "userNameInput", "urlInput", "extraTextInput", "labelInput", "valueInput"}) {
        auto& field = ui_.Find<TextField>(name);
        // Taken before the field is clicked, as the position it must come back to.
        const qreal at_rest = start(field);
        ui_.Click(field);
        ui_.Type(name == std::string("valueInput") ? QString(80, 'x') : long_text);
        // Confirms that the text was long enough to push its start to the left; otherwise the
        // check after Tab would prove nothing.
        EXPECT_LT(start(field), at_rest) << name;
        ui_.PressKey(Qt::Key_Tab);
        EXPECT_EQ(start(field), at_rest) << name;
        EXPECT_GE(room_at_right(field), 12) << name;
    }
}

TEST_F(EntryEditorTest, TheCaretStaysClearOfTheSyncChipWhichTakesItsOwnClicks) {
    auto& indicator = Load(R"(SyncIndicatorScene { caption: "Your changes have not been uploaded yet" })");
    qobject_cast<BusyOverlay*>(&indicator)->ShowWhile(BusyLayout::Indicator);
    const auto& chip = ui_.Find<QQuickItem>("syncIndicatorChip");
    constexpr qreal kIntoTheFirstLine = 16;
    // The cursor rectangle comes in the focus item's own coordinates, so it is mapped to the scene
    // to be compared with the chip.
    const auto caret = [&] {
        QQuickItem& focus = *stage_.Window().activeFocusItem();
        return focus.mapRectToScene(focus.inputMethodQuery(Qt::ImCursorRectangle).toRectF());
    };
    for (const Language language : {Language::English, Language::Japanese}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        SetLanguage(language);
        Click("addButton");
        ui_.Click(chip);
        // The title had the focus before the click. If the click had gone through the chip,
        // whatever lies beneath could have taken it.
        EXPECT_EQ(FocusName().toStdString(), "titleInput") << "the click on the chip went through";

        const QRectF memo = ui_.RectOf(ui_.Find<QQuickItem>("memoInput"));
        // Beside the chip, where the memo shows.
        const QPoint first_line = (memo.topLeft() + QPointF(kIntoTheFirstLine, kIntoTheFirstLine)).toPoint();
        ui_.MoveTo(first_line);
        ui_.Press(first_line);
        ui_.Release(first_line);
        ASSERT_EQ(FocusName().toStdString(), "memoInput");
        const auto& memo_frame =
            *ui_.Find<QQuickItem>("memoInput").parentItem()->property("frame").value<QQuickItem*>();
        // The empty string tests the untouched memo, and "first line" goes on the same line. Each
        // of the five others is preceded by Return, so the memo ends with six lines. The
        // comparison goes through std::string because the array holds plain pointers.
        for (const char* line : {"", "first line", "second line", "third", "fourth", "fifth", "sixth"}) {
            if (line != std::string("") && line != std::string("first line"))
                ui_.PressKey(Qt::Key_Return);
            ui_.Type(line);
            Settle();
            EXPECT_FALSE(caret().intersects(ui_.RectOf(chip)))
                << "on the line \"" << line << "\" the caret ends at " << caret().bottom()
                << ", the chip begins at " << ui_.RectOf(chip).top();
            const QRectF frame = ui_.RectOf(memo_frame);
            // The caret alone could be clear while the border still ran under the chip, so the
            // whole frame is checked too.
            EXPECT_FALSE(frame.intersects(ui_.RectOf(chip)))
                << "on the line \"" << line << "\" the memo ends at " << frame.bottom()
                << ", the chip begins at " << ui_.RectOf(chip).top();
        }
        if (language == Language::Japanese)
            ScreenshotAllLooks("editor-memo-over-sync-chip");
        ui_.PressKey(Qt::Key_Escape);
        FinishLeaving();
    }
}

TEST_F(EntryEditorTest, Screenshots) {
    Click("addButton");
    Click("generateButton", &FieldRow(1));
    ScreenshotAllLooks("editor-new");
    Leave();
    // Set in memory directly, before the editor opens, to fill it with the awkward cases: a long
    // title, an address of over 200 characters, four rows and a memo of several lines.
    bank_->title = "とても長い名前のオンラインショッピングサイトの会員ページ（家族用）";
    bank_->url = "https://" + std::string(200, 'w');
    bank_->fields.insert(bank_->fields.end(), {{"秘密の質問の答え", "k3V!x9-Qw2ztP0#"}, {"PIN", "4821"}});
    bank_->memo = "One line\n二行目\nThree\nFour";
    Edit(0);
    ui_.PressKey(Qt::Key_Tab);
    ScreenshotAllLooks("editor");
    // In the wider window the form is scrolled to its end, so the picture shows the lower part.
    stage_.Window().resize(1100, 700);
    ui_.Wheel(ui_.Find("editorScroll"), 20);
    Settle();
    ui_.Screenshot("editor-wide");
}

}  // namespace
}  // namespace keyfold
