/*
 * Drives the merger in both its forms against a store in memory and a backup file on disk. Merge
 * takes imported rows, where an empty title or an absence can remove an entry; MergeCopy takes the
 * store of another device, where only a later marker does. Both get the store through a function,
 * and the rig awaits them to their end. The tests then look at the store, at the counts of the
 * latest merge and at the backup, which must hold a removed entry before the store may lose it.
 */
#include "vault/merge/entry_merger.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

// Midnight in UTC at the start of that day of January 2026. The tests use these days only for
// their order.
constexpr Timestamp Day(int day) {
    return std::chrono::sys_days(std::chrono::year(2026) / 1 / day);
}

// Without a time the entry gets Day(1), so it loses to the same identifier dated Day(2) or later.
// Tests lean on this: the row "older" below names no time because it is meant to lose.
EntryPtr Make(std::string id, std::string title, Timestamp modified = Day(1)) {
    return DeepCopy(Entry{.id = std::move(id), .title = std::move(title), .modified = modified});
}

// Has an identifier and a time but no title: what a deletion leaves behind, so that another device
// can learn of it and compare its time with that of an edit.
EntryPtr Marker(std::string id, Timestamp modified) {
    return DeepCopy(Entry{.id = std::move(id), .modified = modified});
}

// Keeps the order of the list, which the tests compare as well.
std::vector<std::string> IdsOf(const EntryList& entries) {
    std::vector<std::string> ids;
    for (const EntryPtr& entry : entries)
        ids.push_back(entry->id);
    return ids;
}

class EntryMergerTest : public testing::Test {
protected:
    // False means that the merge was refused and the store left as it was. `since` limits removal
    // by absence: with Day(2), an absent entry last changed on Day(2) goes and one changed on
    // Day(3) stays. Without it, absence alone is enough.
    bool Merge(EntryList incoming, std::optional<Timestamp> since = std::nullopt) {
        return rig.Await(
            rig->merger.Merge([this] { return &local; }, {.entries = std::move(incoming)}, since));
    }

    // Objects::Updated writes a newer version into the object that the store already holds, so
    // whoever shares that object sees the new text. The gate, where one is given, lets a test act
    // between the merger's steps.
    MergeOutcome MergeCopy(EntryStore& into, const EntryStore& copy, EntryMerger::Objects objects,
                           EntryMerger::Gate gate = {}) {
        return rig.Await(rig->merger.MergeCopy([&into] { return &into; }, copy, objects, std::move(gate)));
    }

    std::vector<std::string> TitlesInBackup() {
        // The backup is a bare JSON array. Wrapping it under "Entries" makes it readable as a
        // store, and `value()` throws if it still does not parse.
        const std::string json = "{\"Entries\":" + ReadText(rig->merger.BackupPath()) + "}";
        return TitlesOf(VaultJson::ReadEntryStore(json).value().entries);
    }

    VaultRig rig;
    EntryStore local;
};

TEST_F(EntryMergerTest, OnlyANewerAndDifferentVersionReplacesAnEntry) {
    // Each of the four meets one case: a comes later with another title, b comes earlier, c comes
    // at the same time with another title, and d comes later with the same title. Only a may
    // change.
    local.entries = {Make("a", "a", Day(2)), Make("b", "b", Day(2)), Make("c", "c", Day(2)),
                     Make("d", "d", Day(2))};
    const EntryList before = local.entries;
    const EntryPtr newer = Make("a", "newer", Day(3));

    ASSERT_TRUE(Merge({Make("d", "d", Day(3)), Make("c", "as old", Day(2)), Make("b", "older"), newer}));

    // The other three are compared by pointer, so even an equal copy in their place would fail.
    EXPECT_THAT(local.entries, ElementsAre(testing::Pointee(*newer), before[1], before[2], before[3]));
    // The store takes a copy of the row, so a later change to the caller's object cannot reach it.
    EXPECT_NE(local.entries[0], newer);
    // `before` still shares the replaced object. Its title is unchanged, so the import put a new
    // object in the list and did not write into the old one.
    EXPECT_EQ(before[0]->title, "a");
    EXPECT_EQ(rig->merger.Stats(), MergeStats{.updated = 1});
    // An import does not back up the text that an update replaces. MergeCopy does, as a test
    // further down shows.
    EXPECT_FALSE(std::filesystem::exists(rig->merger.BackupPath()));
}

TEST_F(EntryMergerTest, UnknownEntriesAreAppendedUnderIdentifiersOfTheirOwn) {
    local.entries = {Make("a", "a")};

    // The first row finds its entry unchanged. The second repeats an identifier and the third has
    // none, so both are added under new ones, while b keeps its own. The row for c has no title
    // and nothing here to remove, so it adds nothing.
    ASSERT_TRUE(
        Merge({Make("a", "a"), Make("a", "repeats"), Make("", "has none"), Make("b", "new"), Make("c", "")}));

    ASSERT_THAT(TitlesOf(local.entries), ElementsAre("a", "repeats", "has none", "new"));
    EXPECT_EQ(local.entries[1]->id.size(), 36);
    EXPECT_EQ(local.entries[2]->id.size(), 36);
    // Equal in every field, so b also kept the Day(1) it came with; an entry that was given a new
    // identifier is dated now instead.
    EXPECT_EQ(*local.entries[3], *Make("b", "new"));
    EXPECT_EQ(local.entries[1]->modified, rig.time.Now());
    EXPECT_EQ(rig->merger.Stats(), MergeStats{.added = 3});
}

TEST_F(EntryMergerTest, RemovedEntriesGoToTheBackup) {
    // The merge below has the limit Day(2). The absent a was changed no later than that and goes;
    // the absent b was changed on Day(3) and counts as kept_local. The row for c has no title,
    // which removes it whatever its time. The row for d names both entries with that identifier,
    // so the twin is not absent and stays.
    local.entries = {Make("a", "missing", Day(2)), Make("b", "changed since", Day(3)),
                     Make("c", "emptied", Day(3)), Make("d", "present"), Make("d", "its twin")};

    ASSERT_TRUE(Merge({Make("c", ""), Make("d", "present")}, Day(2)));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("changed since", "present", "its twin"));
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.removed = 2, .kept_local = 1}));
    // What a row removed comes before what was removed for being absent, and the markers below
    // have the same order.
    EXPECT_THAT(TitlesInBackup(), ElementsAre("emptied", "missing"));

    EXPECT_THAT(IdsOf(local.markers), ElementsAre("c", "a"));

    // With no limit, the absent b goes too. The second merge finds nothing left to do, so its
    // counts are all zero and the backup does not grow.
    ASSERT_TRUE(Merge({Make("d", "present")}));
    ASSERT_TRUE(Merge({Make("d", "present")}));
    EXPECT_EQ(rig->merger.Stats(), MergeStats());
    EXPECT_THAT(TitlesInBackup(), ElementsAre("emptied", "missing", "changed since"));
}

TEST_F(EntryMergerTest, TheBackupLetsAMonthGoButTheLatestThousandStayWhateverTheClockSays) {
    // Writes to the file that the rig's merger uses, so TitlesInBackup can read it, while the test
    // chooses the time of each addition.
    MergeBackup backup(rig.DataFolder(), rig->log);
    ASSERT_TRUE(backup.Add({Make("a", "before the clock ran ahead")}, rig.time.Now()));
    // By this time the first entry is 366 days old, far more than a month. It stays because it is
    // still among the latest thousand, so a clock that jumps ahead cannot empty the backup.
    ASSERT_TRUE(backup.Add({Make("b", "a year ahead")}, rig.time.Now() + std::chrono::days(366)));
    EXPECT_THAT(TitlesInBackup(), ElementsAre("before the clock ran ahead", "a year ahead"));

    EntryList many;
    for (int i = 0; i < 1'000; ++i)
        many.push_back(Make("many " + std::to_string(i), "one of many"));
    ASSERT_TRUE(backup.Add(many, rig.time.Now() + std::chrono::days(367)));
    // Now the first entry is 397 days old and the second 31, and a thousand later ones stand
    // behind them, so both go. The thousand from day 367 are 30 days old and stay, which makes
    // 1,001 with this one.
    ASSERT_TRUE(backup.Add({Make("e", "a month later")}, rig.time.Now() + std::chrono::days(397)));
    const std::vector<std::string> titles = TitlesInBackup();
    ASSERT_EQ(titles.size(), 1'001);
    EXPECT_EQ(titles.front(), "one of many");
    EXPECT_EQ(titles.back(), "a month later");
}

TEST_F(EntryMergerTest, ABackupThatDoesNotReadIsKeptAsideWithTheReasonAndBegunAnew) {
    const std::filesystem::path aside = rig.DataFolder() / "merge-removed-unreadable.json";
    // More than the largest vault holds, and so more than any merge removes; and one that is not JSON.
    for (const std::size_t size : {CompressionUtil::kSizeLimit + 1, std::size_t{3}}) {
        SCOPED_TRACE(size);
        std::filesystem::remove(aside);
        // These are three bytes, so the resize leaves the small case as it is. For the large case
        // it extends the file with zero bytes, which saves building all that text in memory.
        Files::WriteAtomically(rig->merger.BackupPath(), AsBytes("[{x"));
        std::filesystem::resize_file(rig->merger.BackupPath(), size);
        local.entries = {Make("a", "missing")};

        // The list is empty and the entry is dated Day(1), before the limit, so it is removed and
        // the merge needs the backup.
        ASSERT_TRUE(Merge({}, Day(2)));

        EXPECT_THAT(ReadText(rig->log.Path()), testing::HasSubstr("The merge backup was not read"));
        EXPECT_THAT(TitlesInBackup(), ElementsAre("missing"));
        // The full size shows that the old file was put aside whole and not cut short.
        EXPECT_EQ(std::filesystem::file_size(aside), size);
    }
    const std::string log = ReadText(rig->log.Path());
    // The reason for the file that is not JSON. "Success" is the system's text for error number
    // zero, and would show that a reason was logged where no system call had failed.
    EXPECT_THAT(log, testing::HasSubstr("damaged"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("Success")));
}

TEST_F(EntryMergerTest, ABackupThatIsNotARegularFileIsKeptAsideAndWhatItLeadsToIsLeftAlone) {
    namespace fs = std::filesystem;
    const fs::path backup = rig->merger.BackupPath();
    const fs::path aside = rig.DataFolder() / "merge-removed-unreadable.json";
    const fs::path pipe = rig.folder / "pipe";
    const fs::path device = rig.folder / "device";
    MakePipe(pipe);
    const bool has_device = MakeDevice(device);
    // A pipe in its place, and links to a pipe and to a device.
    for (const fs::path& target : {backup, pipe, device}) {
        if (target == device && !has_device)
            continue;
        SCOPED_TRACE(target);
        // Removing a link takes away the link and not its target, so the pipe and the device
        // outlast these rounds.
        fs::remove(aside);
        fs::remove(backup);
        if (target == backup)
            MakePipe(backup);
        else
            fs::create_symlink(target, backup);
        // `symlink_status` describes the name itself and `status` what it leads to: a pipe and a
        // pipe in the first round, a link and a pipe in the second. Both are taken now, since the
        // merge moves the name.
        const fs::file_status found = fs::symlink_status(backup);
        const fs::file_type led_to = fs::status(backup).type();
        local.entries = {Make("a", "missing")};

        // Opening a pipe for reading normally waits for a writer, and there is none, so a merge
        // that simply opened the backup would hang here.
        ASSERT_TRUE(Merge({}, Day(2)));

        EXPECT_THAT(ReadText(rig->log.Path()), testing::HasSubstr("not a regular file"));
        EXPECT_EQ(fs::symlink_status(aside).type(), found.type());
        EXPECT_EQ(fs::status(aside).type(), led_to);
        EXPECT_THAT(TitlesInBackup(), ElementsAre("missing"));
    }
    if (!has_device)
        GTEST_SKIP() << "A pipe and a link to one were tried; only root may make a device to link to";
}

TEST_F(EntryMergerTest, AnImportLeavesMarkersAloneButARowBringsItsEntryBack) {
    // The import says nothing about "gone", so its marker stays. The row "back" names a deleted
    // identifier: the entry returns and its marker has to go, or the identifier would be present
    // and deleted at once.
    local.entries = {Make("a", "a")};
    local.markers = {Marker("gone", Day(2)), Marker("back", Day(2))};

    ASSERT_TRUE(Merge({Make("a", "a"), Make("back", "typed in again", kMaxTimestamp)}));

    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("a", "typed in again"));
    // The row came with the greatest time there is, and was brought down to now.
    EXPECT_EQ(local.entries[1]->modified, rig.time.Now());
    EXPECT_THAT(IdsOf(local.markers), ElementsAre("gone"));
    EXPECT_EQ(rig->merger.Stats(), MergeStats{.added = 1});
}

TEST_F(EntryMergerTest, NothingChangesWhenTheBackupCannotBeWritten) {
    // The merge below would remove a, update b and add c. Only a needs the backup, but without it
    // none of the three may happen.
    local.entries = {Make("a", "missing"), Make("b", "old")};
    // Copies the values, since a list of pointers would share the objects and so hide a change
    // made inside them.
    const std::vector<Entry> before = ValuesOf(local.entries);
    const FolderOutage outage(rig.DataFolder());

    EXPECT_FALSE(Merge({Make("b", "newer", Day(2)), Make("c", "new")}));

    EXPECT_EQ(ValuesOf(local.entries), before);
    EXPECT_EQ(rig->merger.Stats(), MergeStats());
}

// Had the imported text kept the greatest time there is, no edit could be newer. It was stored as
// of now, so an edit one second later wins.
TEST_F(EntryMergerTest, EditAfterAnImportStillWins) {
    local.entries = {Make("a", "a")};
    ASSERT_TRUE(Merge({Make("a", "imported", kMaxTimestamp)}));
    ASSERT_TRUE(Merge({Make("a", "edited elsewhere", rig.time.Now() + 1s)}));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("edited elsewhere"));
}

// The new entry a is stored with its own Day(1), not with the time at which it arrived, so the
// edit of Day(2) can still win although it comes later. The time of b was brought down to now, and
// its edit is one second newer.
TEST_F(EntryMergerTest, EditThatIsUploadedLateBeatsTheTextThatArrivedBeforeIt) {
    ASSERT_TRUE(Merge({Make("a", "first text", Day(1)), Make("b", "imported", kMaxTimestamp)}));
    ASSERT_TRUE(Merge({Make("a", "edited offline", Day(2)), Make("b", "edited", rig.time.Now() + 1s)}));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("edited offline", "edited"));
}

/// One identifier as it stands on two devices, and what both must agree on after a merge either way.
struct Meeting {
    const char* what;
    // Null where that side has never heard of the identifier, neither as an entry nor as a marker.
    EntryPtr mine;
    EntryPtr theirs;
    /// Null where the identifier ends as a marker.
    const char* title;
    /// Whether the side that took in a version from a clock ahead may owe it back once, so that the copy
    /// loses that time: both show the same, but agree only after one more read each way.
    bool owes_back = false;
};

// Runs each meeting from both sides and merges both ways, since two devices that choose
// differently would never settle. The later time wins. At equal times an entry beats a marker, and
// of two entries the same one wins whichever side holds it, as "pear" does over "apple".
TEST_F(EntryMergerTest, ACopyRemovesOnlyByALaterMarkerAndBothSidesAgree) {
    const auto marker = [](Timestamp time) { return Marker("x", time); };
    const auto entry = [](const char* title, Timestamp time) { return Make("x", title, time); };
    // A version from a clock a year ahead, as taken in, and as changed after it had been taken in.
    const Timestamp far = rig.time.Now() + std::chrono::days(366);
    const auto taken_in = [&](const char* title, Timestamp time) {
        EntryPtr version = entry(title, time);
        // The version is stored under an ordinary time but remembers the one it came with. So
        // "ahead" at Day(3) is known as the same version as "ahead" dated `far`, and neither
        // replaces the other.
        version->ahead.Set({.taken_from = far});
        return version;
    };
    const auto after = [&](EntryPtr version) {
        // Marks a change made by someone who had seen the version dated `far`. It therefore beats
        // that version though its own time is only Day(3). A version dated an hour after `far` had
        // not been seen, and wins over it.
        version->ahead.Set({.follows = far});
        return version;
    };
    const std::vector<Meeting> meetings = {
        {"absent from the other", entry("kept", Day(2)), nullptr, "kept"},
        {"a later deletion", entry("old", Day(2)), marker(Day(3)), nullptr},
        {"an earlier deletion", entry("edited after", Day(3)), marker(Day(2)), "edited after"},
        {"a deletion at the same time", entry("same time", Day(2)), marker(Day(2)), "same time"},
        {"a later edit", entry("old", Day(2)), entry("new", Day(3)), "new"},
        {"edits at the same time", entry("apple", Day(2)), entry("pear", Day(2)), "pear"},
        {"a deletion unknown to the other", marker(Day(2)), nullptr, nullptr},
        {"two deletions", marker(Day(2)), marker(Day(3)), nullptr},
        {"a version from a clock ahead", entry("here", Day(2)), entry("ahead", far), "ahead", true},
        {"that version taken in", taken_in("ahead", Day(3)), entry("ahead", far), "ahead"},
        {"that version taken in twice", taken_in("ahead", Day(3)), taken_in("ahead", Day(4)), "ahead"},
        {"an edit over it", after(entry("edited", Day(3))), entry("ahead", far), "edited"},
        {"an edit over it taken in", after(entry("edited", Day(3))), taken_in("ahead", Day(4)), "edited"},
        {"a deletion over it", after(marker(Day(3))), entry("ahead", far), nullptr},
        {"a deletion over it taken in", after(marker(Day(3))), taken_in("ahead", Day(4)), nullptr},
        {"two edits over it", after(entry("first", Day(3))), after(entry("second", Day(4))), "second"},
        {"a later version from that clock", after(entry("edited", Day(3))), entry("later", far + 1h), "later",
         true},
    };
    for (const auto& [what, mine, theirs, title, owes_back] : meetings) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(what) + (swapped ? ", the other way round" : ""));
            EntryStore here;
            EntryStore there;
            for (const auto& [store, item] :
                 {std::pair(&here, swapped ? theirs : mine), std::pair(&there, swapped ? mine : theirs)}) {
                if (item)
                    (item->IsMarker() ? store->markers : store->entries).push_back(DeepCopy(*item));
            }
            // An empty copy lacks whatever `here` has, and a marker counts as much as an entry.
            EXPECT_EQ(CopyHoldsAll({}, here), here.entries.empty() && here.markers.empty());
            ASSERT_EQ(MergeCopy(here, there, EntryMerger::Objects::Replaced), MergeOutcome::Merged);
            // Reads `here` as the first merge left it, as a device reads what the other has saved.
            ASSERT_EQ(MergeCopy(there, here, EntryMerger::Objects::Replaced), MergeOutcome::Merged);

            for (const EntryStore* store : {&here, &there}) {
                EXPECT_EQ(TitlesOf(store->entries),
                          title ? std::vector<std::string>{title} : std::vector<std::string>{});
                EXPECT_EQ(store->markers.size(), title ? 0 : 1);
            }
            const bool agree = CopyHoldsAll(here, there) && CopyHoldsAll(there, here);
            EXPECT_TRUE(agree || owes_back);
            // Only the meetings that owe a time back may get here without a failure. One more
            // merge each way has to settle them.
            if (!agree) {
                for (auto [store, other] : {std::pair(&here, &there), std::pair(&there, &here)}) {
                    ASSERT_EQ(MergeCopy(*store, *other, EntryMerger::Objects::Replaced),
                              MergeOutcome::Merged);
                    // This extra round may pass on times only: a count above zero would mean that
                    // entries were still changing.
                    const MergeStats& stats = rig->merger.Stats();
                    EXPECT_EQ(stats.added + stats.updated + stats.removed, 0);
                }
            }
            EXPECT_TRUE(CopyHoldsAll(here, there));
            EXPECT_TRUE(CopyHoldsAll(there, here));
        }
    }
}

TEST_F(EntryMergerTest, ACopyKeepsItsTimesAndLeavesTheObjectsThatAScreenHolds) {
    const EntryPtr held = Make("a", "old", Day(1));
    local.entries = {held};
    const Timestamp ahead = rig.time.Now() + std::chrono::days(2);

    ASSERT_EQ(MergeCopy(local,
                        {.entries = {Make("a", "new", Day(2)), Make("b", "added", Day(1)),
                                     Make("c", "ahead", ahead)}},
                        EntryMerger::Objects::Updated),
              MergeOutcome::Merged);

    // The same object is still in the list and has the new text, so a screen that holds it need
    // not look it up again.
    EXPECT_EQ(local.entries[0], held);
    EXPECT_EQ(held->title, "new");
    EXPECT_EQ(local.entries[1]->modified, Day(1));
    // A time two days ahead is brought down to now, and the original is kept in `taken_from`, so
    // that the version is known again when it comes from elsewhere.
    EXPECT_EQ(local.entries[2]->modified, rig.time.Now());
    EXPECT_EQ(local.entries[2]->ahead->taken_from, ahead);
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.added = 2, .updated = 1}));
    // It may have lost to a change made elsewhere that had not seen it.
    EXPECT_THAT(TitlesInBackup(), ElementsAre("old"));
}

TEST_F(EntryMergerTest, AnEntryWithoutAnIdentifierGetsTheSameOneOnEveryDevice) {
    const EntryStore copy{.entries = {Make("", "no id"), Make("twice", "first"), Make("twice", "second")}};
    EntryStore first;
    EntryStore second;
    ASSERT_EQ(MergeCopy(first, copy, EntryMerger::Objects::Replaced), MergeOutcome::Merged);
    ASSERT_EQ(MergeCopy(second, copy, EntryMerger::Objects::Replaced), MergeOutcome::Merged);
    // Both stores gave out identifiers on their own. If those differed, this merge would take the
    // entries of `first` for unknown ones and `second` would end with more than three.
    ASSERT_EQ(MergeCopy(second, first, EntryMerger::Objects::Replaced), MergeOutcome::Merged);

    EXPECT_THAT(TitlesOf(second.entries), ElementsAre("no id", "first", "second"));
    EXPECT_EQ(IdsOf(second.entries), IdsOf(first.entries));
}

TEST_F(EntryMergerTest, AMarkerThatRemovesAnEntryFromACopyBacksItUp) {
    local.entries = {Make("a", "deleted there", Day(1))};
    const FolderOutage outage(rig.DataFolder());
    // The marker is later than the entry and would remove it. With no backup to hold it, the merge
    // stops and the entry stays.
    EXPECT_EQ(MergeCopy(local, {.markers = {Marker("a", Day(2))}}, EntryMerger::Objects::Updated),
              MergeOutcome::BackupFailed);
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("deleted there"));
}

TEST_F(EntryMergerTest, AStoreThatChangesWhileTheBackupIsWrittenIsPlannedAgainAndLosesNothingUnbackedUp) {
    using Titles = std::vector<std::string>;
    struct Change {
        const char* what;
        // Changes the store between the first backup and the merge's change to it, when the first
        // plan no longer fits.
        std::function<void()> make;
        // What the store must end with, and below it what the backup must hold, in any order.
        Titles left;
        Titles backed_up;
    };
    // The copy deletes x and v as of Day(3), and the first plan backs up "x". An edit of Day(4)
    // then outlives the deletion. One of Day(2) does not, and as the backup holds only the old
    // text, the edited text has to be added before it goes.
    const std::vector<Change> changes = {
        {"an edit after the deletion",
         [&] { *local.entries[0] = *Make("x", "x edited", Day(4)); },
         {"x edited"},
         {"x"}},
        {"an edit before the deletion",
         [&] { *local.entries[0] = *Make("x", "x edited", Day(2)); },
         {},
         {"x", "x edited"}},
        {"a deletion", [&] { static_cast<void>(local.Delete(local.entries[0], Day(4))); }, {}, {"x"}},
        {"an entry that the copy deletes too",
         [&] { local.entries.push_back(Make("v", "v", Day(2))); },
         {},
         {"x", "v"}},
        {"a load",
         [&] {
             // Replaces the whole store: the loaded x is dated before the deletion and goes, after
             // a backup of its own, while w is unknown to the copy and stays.
             local = {.entries = {Make("x", "x loaded", Day(2)), Make("w", "w")}};
         },
         {"w"},
         {"x", "x loaded"}},
    };
    const EntryStore copy{.markers = {Marker("x", Day(3)), Marker("v", Day(3))}};
    for (const auto& [what, make, left, backed_up] : changes) {
        SCOPED_TRACE(what);
        std::filesystem::remove(rig->merger.BackupPath());
        local = {.entries = {Make("x", "x")}};
        int rounds = 0;
        // It is awaited before each plan, and so the second time once the first backup has been written.
        const EntryMerger::Gate gate = [&]() -> Task<> {
            // Changes the store once only, so that a later plan finds it as it was and the merge
            // can end.
            if (++rounds == 2)
                make();
            co_return;
        };

        ASSERT_EQ(MergeCopy(local, copy, EntryMerger::Objects::Updated, gate), MergeOutcome::Merged);

        // With fewer rounds the change would not have been made, and the test would prove nothing.
        EXPECT_GE(rounds, 2);
        EXPECT_EQ(TitlesOf(local.entries), left);
        EXPECT_THAT(TitlesInBackup(), testing::UnorderedElementsAreArray(backed_up));
        for (const EntryPtr& marker : local.markers)
            EXPECT_EQ(std::ranges::count(local.entries, marker->id, &Entry::id), 0) << marker->id;
    }
}

// The store is exactly full, so the one new entry in the copy is too many. The edit beside it is
// not applied either: the copy is merged as a whole or not at all. Without the new entry the
// number stays the same, and the edit goes in.
TEST_F(EntryMergerTest, ACopyThatWouldOverfillTheVaultChangesNothing) {
    local.entries.reserve(VaultJson::kMostEntries);
    for (std::size_t i = 0; i < VaultJson::kMostEntries; ++i)
        local.entries.push_back(Make("here " + std::to_string(i), "t"));
    EntryStore copy{.entries = {Make("here 0", "edited", Day(2)), Make("only there", "new")}};

    EXPECT_EQ(MergeCopy(local, copy, EntryMerger::Objects::Updated), MergeOutcome::TooManyEntries);
    EXPECT_EQ(local.entries.size(), VaultJson::kMostEntries);
    EXPECT_EQ(local.entries[0]->title, "t");

    copy.entries.pop_back();
    EXPECT_EQ(MergeCopy(local, copy, EntryMerger::Objects::Updated), MergeOutcome::Merged);
    EXPECT_EQ(local.entries[0]->title, "edited");
}

// Asks whether the second store has fewer than half as many entries as the first. Of 5, 2 is less
// than 2.5 and 3 is not; comparing with 5 / 2 in whole numbers would get the 2 wrong.
TEST(IsLessThanHalfTest, ExactlyHalfIsNotLess) {
    for (const auto& [n, m, less] :
         {std::tuple(0, 0, false), {5, 2, true}, {5, 3, false}, {4, 1, true}, {4, 2, false}, {1, 0, true}}) {
        const EntryStore a{.entries = SampleEntries(n)};
        const EntryStore b{.entries = SampleEntries(m)};
        EXPECT_EQ(IsLessThanHalf(&a, &b), less) << n << ", " << m;
        // A missing second store counts as an empty one: less than half as soon as the first has
        // any entry.
        EXPECT_EQ(IsLessThanHalf(&a, nullptr), n > 0);
    }
}

}  // namespace
}  // namespace keyfold
