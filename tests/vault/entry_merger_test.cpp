#include "vault/entry_merger.h"

#include <gmock/gmock.h>

#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

constexpr Timestamp Day(int day) {
    return std::chrono::sys_days(std::chrono::year(2026) / 1 / day);
}

EntryPtr Make(std::string id, std::string title, Timestamp modified = Day(1)) {
    return DeepCopy(Entry{.id = std::move(id), .title = std::move(title), .modified = modified});
}

class EntryMergerTest : public testing::Test {
protected:
    bool Merge(EntryList incoming, std::optional<Timestamp> since = std::nullopt) {
        return rig->merger.Merge(local, {.entries = std::move(incoming)}, since);
    }

    std::vector<std::string> TitlesInBackup() {
        const std::string json = "{\"Entries\":" + ReadText(rig->merger.BackupPath()) + "}";
        return TitlesOf(VaultJson::ReadEntryStore(json).value().entries);
    }

    VaultRig rig;
    EntryStore local;
};

TEST_F(EntryMergerTest, OnlyANewerAndDifferentVersionReplacesAnEntry) {
    local.entries = {Make("a", "a", Day(2)), Make("b", "b", Day(2)), Make("c", "c", Day(2)),
                     Make("d", "d", Day(2))};
    const EntryList before = local.entries;
    const EntryPtr newer = Make("a", "newer", Day(3));

    ASSERT_TRUE(Merge({Make("d", "d", Day(3)), Make("c", "as old", Day(2)), Make("b", "older"), newer}));

    EXPECT_THAT(local.entries, ElementsAre(testing::Pointee(*newer), before[1], before[2], before[3]));
    EXPECT_NE(local.entries[0], newer);
    EXPECT_EQ(before[0]->title, "a");
    EXPECT_EQ(rig->merger.Stats(), MergeStats{.updated = 1});
    EXPECT_FALSE(std::filesystem::exists(rig->merger.BackupPath()));
}

TEST_F(EntryMergerTest, UnknownEntriesAreAppendedUnderIdentifiersOfTheirOwn) {
    local.entries = {Make("a", "a")};

    ASSERT_TRUE(
        Merge({Make("a", "a"), Make("a", "repeats"), Make("", "has none"), Make("b", "new"), Make("c", "")}));

    ASSERT_THAT(TitlesOf(local.entries), ElementsAre("a", "repeats", "has none", "new"));
    EXPECT_EQ(local.entries[1]->id.size(), 36);
    EXPECT_EQ(local.entries[2]->id.size(), 36);
    EXPECT_EQ(*local.entries[3], *Make("b", "new"));
    EXPECT_EQ(local.entries[1]->modified, rig.time.Now());
    EXPECT_EQ(rig->merger.Stats(), MergeStats{.added = 3});
}

TEST_F(EntryMergerTest, RemovedEntriesGoToTheBackup) {
    local.entries = {Make("a", "missing", Day(2)), Make("b", "changed since", Day(3)),
                     Make("c", "emptied", Day(3)), Make("d", "present"), Make("d", "its twin")};

    ASSERT_TRUE(Merge({Make("c", ""), Make("d", "present")}, Day(2)));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("changed since", "present", "its twin"));
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.removed = 2, .kept_local = 1}));
    EXPECT_THAT(TitlesInBackup(), ElementsAre("emptied", "missing"));

    ASSERT_TRUE(Merge({Make("d", "present")}));
    ASSERT_TRUE(Merge({Make("d", "present")}));
    EXPECT_EQ(rig->merger.Stats(), MergeStats());
    EXPECT_THAT(TitlesInBackup(), ElementsAre("changed since"));
}

TEST_F(EntryMergerTest, NothingChangesWhenTheBackupCannotBeWritten) {
    local.entries = {Make("a", "missing"), Make("b", "old")};
    const std::vector<Entry> before = ValuesOf(local.entries);
    const FolderOutage outage(rig.DataFolder());

    EXPECT_FALSE(Merge({Make("b", "newer", Day(2)), Make("c", "new")}));

    EXPECT_EQ(ValuesOf(local.entries), before);
    EXPECT_EQ(rig->merger.Stats(), MergeStats());
}

TEST_F(EntryMergerTest, EditAfterAnImportStillWins) {
    local.entries = {Make("a", "a")};
    ASSERT_TRUE(Merge({Make("a", "imported", kMaxTimestamp)}));
    ASSERT_TRUE(Merge({Make("a", "edited elsewhere", rig.time.Now() + 1s)}));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("edited elsewhere"));
}

TEST_F(EntryMergerTest, EditThatIsUploadedLateBeatsTheTextThatArrivedBeforeIt) {
    ASSERT_TRUE(Merge({Make("a", "first text", Day(1)), Make("b", "imported", kMaxTimestamp)}));
    ASSERT_TRUE(Merge({Make("a", "edited offline", Day(2)), Make("b", "edited", rig.time.Now() + 1s)}));
    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("edited offline", "edited"));
}

TEST_F(EntryMergerTest, MergeKeepingLocalRemovesNothing) {
    local.entries = {Make("a", "missing", kMinTimestamp), Make("b", "emptied"), Make("c", "old")};

    rig->merger.MergeKeepingLocal(
        local, {.entries = {Make("b", "", Day(2)), Make("c", "newer", Day(2)), Make("d", "new")}});

    EXPECT_THAT(TitlesOf(local.entries), ElementsAre("missing", "emptied", "newer", "new"));
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.added = 1, .updated = 1, .kept_local = 2}));
}

TEST(IsLessThanHalfTest, ExactlyHalfIsNotLess) {
    for (const auto& [n, m, less] :
         {std::tuple(0, 0, false), {5, 2, true}, {5, 3, false}, {4, 1, true}, {4, 2, false}, {1, 0, true}}) {
        const EntryStore a{.entries = SampleEntries(n)};
        const EntryStore b{.entries = SampleEntries(m)};
        EXPECT_EQ(IsLessThanHalf(&a, &b), less) << n << ", " << m;
        EXPECT_EQ(IsLessThanHalf(&a, nullptr), n > 0);
    }
}

}  // namespace
}  // namespace keyfold
