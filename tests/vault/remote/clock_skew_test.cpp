#include <gmock/gmock.h>

#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/merge/entry_versions.h"
#include "vault/remote/vault_names.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using namespace std::chrono_literals;

using testing::ElementsAre;
using testing::IsEmpty;

/// Two devices on one target, each with a clock of its own: `fast` runs ahead of `here` by the parameter.
class ClockSkewTest : public testing::TestWithParam<Duration> {
protected:
    ClockSkewTest() {
        fast.clock->SetWall(here.clock->Wall() + GetParam());
        fast.time.Start();
        for (VaultRig* rig : {&fast, &here})
            rig->Open(SyncMode::TargetB);
        here.Record().vault_id = fast.Record().vault_id;
        here.Fake(SyncMode::TargetB).files = fast.Fake(SyncMode::TargetB).files;
    }

    static VaultStatus Sync(VaultRig& rig) { return rig.Await(rig->remote.MarkAndUploadAsync()).Status(); }
    static VaultStatus Read(VaultRig& rig) { return rig.Await(rig->remote.ReadCopyAsync()).Status(); }

    /// What is on the target.
    EntryStore Copy() {
        const Bytes& blob = fast.Fake(SyncMode::TargetB).files->begin()->second;
        return VaultFormat::Load(blob, fast.sealer).stores.value().entries;
    }

    static void Edit(VaultRig& rig, const std::string& title) {
        Entry& entry = *rig.Entries().at(0);
        entry.title = title;
        entry.Touch(rig.time);
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    }

    static void DeleteFirst(VaultRig& rig) {
        EntryStore& store = *rig->state.Entries();
        ASSERT_EQ(store.Delete(store.entries.at(0), rig.time.Now()), 0);
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    }

    /// Lets a minute pass on both devices.
    void Later() {
        for (VaultRig* rig : {&fast, &here})
            rig->scheduler.Advance(std::chrono::minutes(1));
    }

    VaultRig fast;
    VaultRig here;
};

TEST_P(ClockSkewTest, ChangesMadeAfterAVersionFromAClockAheadWinOnEveryDevice) {
    fast.AddEntry("from the fast clock");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Read(here), VaultStatus::Ok);
    ASSERT_THAT(TitlesOf(here.Entries()), ElementsAre("from the fast clock"));

    for (const char* title : {"edited here", "edited here again"}) {
        Later();
        Edit(here, title);
        Later();
        ASSERT_EQ(Sync(here), VaultStatus::Ok);
        EXPECT_THAT(TitlesOf(here.Entries()), ElementsAre(title));
        EXPECT_THAT(TitlesOf(Copy().entries), ElementsAre(title));
        ASSERT_EQ(Read(fast), VaultStatus::Ok);
        EXPECT_THAT(TitlesOf(fast.Entries()), ElementsAre(title));
    }

    // The fast device uploads again, so that the copy holds the entry as that device has it.
    fast.AddEntry("another");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(Copy().entries), ElementsAre("edited here again", "another"));
    ASSERT_EQ(Read(here), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(here.Entries()), ElementsAre("edited here again", "another"));

    Later();
    DeleteFirst(here);
    Later();
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    Later();
    ASSERT_EQ(Read(here), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(here.Entries()), ElementsAre("another"));
    EXPECT_THAT(TitlesOf(fast.Entries()), ElementsAre("another"));
    EXPECT_THAT(TitlesOf(Copy().entries), ElementsAre("another"));
}

TEST_P(ClockSkewTest, TheSameVersionReadAgainChangesNothingAndGoesBackAndForthNever) {
    fast.AddEntry("from the fast clock");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Read(here), VaultStatus::Ok);

    for (int round = 0; round < 3; ++round) {
        Later();
        ASSERT_EQ(Read(here), VaultStatus::Ok);
        EXPECT_EQ(here->merger.Stats(), MergeStats()) << "round " << round;
        EXPECT_FALSE(here->pending.IsUploadPending()) << "round " << round;
        ASSERT_EQ(Read(fast), VaultStatus::Ok);
        EXPECT_FALSE(fast->pending.IsUploadPending()) << "round " << round;
    }
}

TEST_P(ClockSkewTest, TheFastDevicesOwnLaterEditStillTravels) {
    fast.AddEntry("from the fast clock");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    Later();
    Edit(here, "edited here");
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    ASSERT_EQ(Read(fast), VaultStatus::Ok);

    Later();
    Edit(fast, "edited on the fast device");
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Read(here), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(here.Entries()), ElementsAre("edited on the fast device"));

    Later();
    Edit(here, "and here once more");
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    ASSERT_EQ(Read(fast), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(fast.Entries()), ElementsAre("and here once more"));
}

TEST_P(ClockSkewTest, TheCopyLosesTheTimeAheadOnceADeviceThatTookItInHasUploaded) {
    fast.AddEntry("from the fast clock");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    here.AddEntry("another");
    ASSERT_EQ(here.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(here), VaultStatus::Ok);

    for (const EntryPtr& entry : Copy().entries)
        EXPECT_LE(entry->modified, here.time.Now() + kMostAhead) << entry->title;
}

TEST_P(ClockSkewTest, AnImportOnTheDeviceBehindIsNotUndoneByTheNextSync) {
    fast.AddEntry("from the fast clock");
    fast.AddEntry("deleted there");
    ASSERT_EQ(fast.Save(), VaultStatus::Ok);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    const EntryList exported = DeepCopy(here.Entries());
    Later();
    DeleteFirst(fast);
    DeleteFirst(fast);
    ASSERT_EQ(Sync(fast), VaultStatus::Ok);
    ASSERT_EQ(Read(here), VaultStatus::Ok);
    ASSERT_THAT(here.Entries(), IsEmpty());

    // The workbook brings the first back as it was and the second changed.
    exported[1]->title = "changed in the workbook";
    here.Fake(SyncMode::TargetB)
        .files->insert_or_assign(VaultNames::GetExportFileName(&here.Record()),
                                 EntrySpreadsheet::Export(exported).value.value());
    Later();
    ASSERT_EQ(here.Await(here->workbook.ImportSpreadsheetAsync()), VaultStatus::Ok);
    ASSERT_EQ(Sync(here), VaultStatus::Ok);
    ASSERT_EQ(Read(fast), VaultStatus::Ok);
    for (VaultRig* rig : {&here, &fast}) {
        EXPECT_THAT(TitlesOf(rig->Entries()),
                    testing::UnorderedElementsAre("from the fast clock", "changed in the workbook"));
    }
    EXPECT_THAT(TitlesOf(Copy().entries),
                testing::UnorderedElementsAre("from the fast clock", "changed in the workbook"));
}

INSTANTIATE_TEST_SUITE_P(Ahead, ClockSkewTest,
                         testing::Values(std::chrono::minutes(10), std::chrono::hours(20),
                                         std::chrono::days(3), std::chrono::days(366)),
                         [](const auto& info) {
                             const Duration ahead = info.param;
                             for (const auto& [unit, name] : {std::pair<Duration, const char*>(24h, "Days"),
                                                              {1h, "Hours"},
                                                              {1min, "Minutes"}}) {
                                 if (ahead % unit == Duration())
                                     return std::to_string(ahead / unit) + name;
                             }
                             return std::to_string(ahead.count());
                         });

}  // namespace
}  // namespace keyfold
