/*
 * Checks the rules by which an edit of an entry is shown, recognised as a change and saved. An
 * edit is opened on a copy of the entry and on the inputs as the screen first showed them. Saving
 * takes the inputs as they are now and a target that may have changed meanwhile, so three states
 * meet: only what differs from the opening may overwrite the target. A replaced value leaves a
 * line of history in the memo.
 */
#include "screens/entries/editor/entry_edit.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

constexpr int kRowViews = 5;
constexpr Timestamp kNow = std::chrono::sys_days(std::chrono::year(2026) / 3 / 4);

/// One field for each character, which is its label and its value; a dot is a label without a value.
Entry WithValues(std::string_view values) {
    Entry entry{.id = "id", .title = "Bank"};
    for (const char value : values)
        entry.fields.push_back({"L", value == '.' ? "" : std::string(1, value)});
    return entry;
}

Entry InputsFor(Entry entry) {
    // Makes the inputs as long as the rows on screen: "a" gets a blank second field, and "abcdefg"
    // is cut to five.
    entry.fields.resize(EntryEdit::RowsToShow(entry, kRowViews));
    return entry;
}

EntryEdit Open(const Entry& entry) {
    // The edit gets a copy of its own, so that saving into the same entry cannot alter what it
    // compares with.
    return {DeepCopy(entry), InputsFor(entry), kRowViews};
}

std::string HistoryLine(const std::string& from, const std::string& to) {
    return FormatLocalTime(kNow, "[%Y-%m-%d %H:%M] ") + "L: “" + from + "” → “" + to + "”\n";
}

TEST(EntryEditTest, RowsReachThroughTheLastValue) {
    // At least two rows show and at most five. Blanks after the last value do not count, so
    // "ab..." needs two, but the gap in "a..d" does, so it needs four.
    const std::pair<const char*, int> cases[] = {{"", 2},     {"a", 2},     {"ab...", 2},  {"abc", 3},
                                                 {"a..d", 4}, {"abcde", 5}, {"a.....g", 5}};
    for (const auto& [values, rows] : cases)
        EXPECT_EQ(EntryEdit::RowsToShow(WithValues(values), kRowViews), rows) << values;
}

TEST(EntryEditTest, OnlyWhatTheUserTouchedIsAModification) {
    const Entry entry = WithValues("a");
    const EntryEdit edit = Open(entry);
    Entry inputs = InputsFor(entry);
    EXPECT_FALSE(edit.IsModified(inputs));
    // An emptied title is no change, because saving keeps the stored one.
    inputs.title.clear();
    EXPECT_FALSE(edit.IsModified(inputs));
    for (const auto text :
         {&Entry::title, &Entry::user_name, &Entry::url, &Entry::extra_text, &Entry::memo}) {
        Entry changed = inputs;
        changed.*text = "other";
        EXPECT_TRUE(edit.IsModified(changed));
    }
    // Row 1 is the blank one added for the screen; a label alone, without a value, is enough to
    // modify it.
    inputs.fields[1].label = "PIN";
    EXPECT_TRUE(edit.IsModified(inputs));
}

TEST(EntryEditTest, NoValueGoesUnlessItsRowWasRemoved) {
    const struct {
        const char* what;
        const char* opened;
        const char* inputs;
        const char* stored_by_now;
        const char* saved;
        // The history expected from the save. Only a value replaced by another is recorded; an
        // added or removed row leaves no line.
        std::string memo;
    } cases[] = {
        {"two changes", "abc", "xbz", "abc", "xbz", HistoryLine("a", "x") + HistoryLine("c", "z")},
        {"added row", "ab", "abc", "ab", "abc", ""},
        {"removed row", "abc", "ab", "abc", "ab", ""},
        {"gap", "a..d", "x..d", "a..d", "x..d", HistoryLine("a", "x")},
        {"trailing blanks", "ab..", "ab", "ab..", "ab", ""},
        {"beyond the views", "abcdefg", "abcdx", "abcdefg", "abcdxfg", HistoryLine("e", "x")},
        {"removed before those beyond", "abcdefg", "abc", "abcdefg", "abcfg", ""},
        {"merged in elsewhere", "ab", "xb", "ayz", "xyz", HistoryLine("a", "x")},
        {"merged into the same row", "ab", "ax", "ay", "ax", HistoryLine("y", "x")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Entry target = WithValues(each.stored_by_now);
        // In "merged in elsewhere", the user made "ab" into "xb" while the store became "ayz".
        // Only the first row was touched, so "x" goes in, and "y" and "z" stay. In "beyond the
        // views", "f" and "g" had no row on screen, so their absence from the inputs does not
        // remove them.
        Open(WithValues(each.opened)).Save(WithValues(each.inputs), target, kNow);
        EXPECT_EQ(target.fields, WithValues(each.saved).fields);
        EXPECT_EQ(target.memo, each.memo);
        EXPECT_EQ(target.modified, kNow);
    }
}

TEST(EntryEditTest, HistoryStartsOnALineOfItsOwnAndIgnoresLabels) {
    // Both memos must end alike: a line break is added before the history only where the note
    // lacks one.
    for (const char* memo : {"note", "note\n"}) {
        Entry target = WithValues("ab");
        Entry inputs = WithValues("ax");
        inputs.fields[0].label = "renamed";
        inputs.memo = memo;
        Open(target).Save(inputs, target, kNow);
        EXPECT_EQ(target.memo, "note\n" + HistoryLine("b", "x"));
        EXPECT_EQ(target.fields[0].label, "renamed");
    }
}

TEST(EntryEditTest, EmptiedTitleAndUntouchedTextsKeepWhatIsStored) {
    Entry inputs = WithValues("ab");
    const EntryEdit edit = Open(inputs);
    Entry target = inputs;
    // Stands for a merge that came in after the edit was opened. The user left the address alone,
    // so the merged one must survive the save.
    target.url = "merged.example";
    inputs.title.clear();
    inputs.user_name = "me";
    edit.Save(inputs, target, kNow);
    EXPECT_EQ(target.title, "Bank");
    EXPECT_EQ(target.url, "merged.example");
    EXPECT_EQ(target.user_name, "me");
}

}  // namespace
}  // namespace keyfold
