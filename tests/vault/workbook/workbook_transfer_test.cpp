/*
 * Tests the exchange of a workbook with a sync target, from export through merge and save to the
 * deletion of the remote copy. SetUp leaves the local entries and the uploaded workbook different,
 * so an import has one entry each to add, update and remove. The tests then hold, fail or break
 * single steps and check the status, the local entries and the files left at the target. A
 * workbook may disappear only after its content has been saved.
 */
#include <gmock/gmock.h>

#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

using Call = FakeSyncProvider::Call;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

const std::string kName = "keyfold-9057178f1b2d7232.xlsx";

/// The target holds a workbook of "b" and "a". Since then "b" was edited, "a" deleted and "c" added.
class WorkbookTransferTest : public testing::Test {
protected:
    void SetUp() override {
        rig.Open(SyncMode::TargetA);
        rig.AddEntry("b");
        rig.AddEntry("a");
        // The tests rely on this upload, and the check of the calls also pins down its file name.
        ASSERT_EQ(Export(), VaultStatus::Ok);
        ASSERT_THAT(target.calls, ElementsAre("upload " + kName));
        rig.Entries()[0]->title = "edited";
        rig.Entries().pop_back();
        rig.AddEntry("c");
    }

    VaultStatus Export() { return rig.Await(rig->workbook.ExportSpreadsheetAsync()); }
    VaultStatus Import() { return rig.Await(rig->workbook.ImportSpreadsheetAsync()); }

    VaultRig rig;
    // Both references reach into the fake that was made while `rig` was constructed, so `rig` has
    // to be declared first. A restart would put another fake in its place and leave `target`
    // behind.
    FakeSyncProvider& target = rig.Fake();
    FakeSyncProvider::RemoteFiles& files = *target.files;
};

TEST_F(WorkbookTransferTest, ImportMergesSortsAndSavesBeforeItDeletesTheWorkbook) {
    // With the deletion held, Settle runs the import up to that point. The file on disk already
    // has the merged entries then, which proves the order.
    target.Hold(Call::Delete);
    const Task<VaultStatus> import = rig->workbook.ImportSpreadsheetAsync();
    rig.scheduler.Settle();
    EXPECT_THAT(TitlesOf(rig.OnDisk().entries.entries), ElementsAre("a", "b"));

    target.Release();
    EXPECT_EQ(rig.Await(import), VaultStatus::Ok);

    EXPECT_THAT(files, IsEmpty());
    // "a" comes back, "b" gets its old title again, and "c" goes because the workbook lacks it.
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.added = 1, .updated = 1, .removed = 1}));
    EXPECT_TRUE(rig->pending.IsUploadPending());
}

TEST_F(WorkbookTransferTest, WorkbookUnderThePlainNameIsImportedToo) {
    // The bytes are copied into the new map before the assignment drops the old one.
    files = {{"vault.xlsx", files.at(kName)}};
    EXPECT_EQ(Import(), VaultStatus::Ok);
    EXPECT_THAT(files, IsEmpty());
    EXPECT_EQ(Import(), VaultStatus::RemoteNotFound);
}

TEST_F(WorkbookTransferTest, WorkbookStaysWhenTheSaveFails) {
    // Without "c" the merge has nothing to remove and gets as far as the save. With "c" the same
    // outage stops the import earlier, as the next test shows.
    rig.Entries().pop_back();
    const FolderOutage outage(rig.DataFolder());
    EXPECT_EQ(Import(), VaultStatus::SaveFailed);
    EXPECT_THAT(files, ElementsAre(Key(kName)));
}

TEST_F(WorkbookTransferTest, FailedImportChangesNothing) {
    {
        // The inner scope brings the folder back before the next case.
        const FolderOutage no_merge_backup(rig.DataFolder());
        EXPECT_EQ(Import(), VaultStatus::ImportFailed);
    }
    // The faults pile up from here on. Each new one strikes at the same point as those before it
    // or earlier, so it alone decides the status.
    files[kName].resize(100);
    EXPECT_EQ(Import(), VaultStatus::ImportFailed);
    target.failing = {Call::Download};
    EXPECT_EQ(Import(), VaultStatus::ImportDownloadFailed);
    target.throwing = {Call::Download};
    EXPECT_EQ(Import(), VaultStatus::ImportFailed);
    rig.Record().SetSyncProviderA(false);
    EXPECT_EQ(Import(), VaultStatus::NoSyncTarget);

    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("edited", "c"));
    EXPECT_THAT(files, ElementsAre(Key(kName)));
}

TEST_F(WorkbookTransferTest, ImportThatWouldOverfillTheVaultChangesNothing) {
    EntryList& entries = rig.Entries();
    // Fills the vault with pointers to the one entry "c". Adding "a" would exceed the limit by
    // one, and the removals that would make room do not count.
    entries.resize(VaultJson::kMostEntries, entries.back());
    EXPECT_EQ(Import(), VaultStatus::VaultFull);
    EXPECT_EQ(entries.size(), VaultJson::kMostEntries);
    EXPECT_THAT(files, ElementsAre(Key(kName)));

    // Only "a" is new, so it fits, and the copies of "c" go as the workbook lacks them.
    entries.pop_back();
    EXPECT_EQ(Import(), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(entries), ElementsAre("a", "b"));
}

TEST_F(WorkbookTransferTest, AnEntryWithoutATitleGoesOnlyWhereARowTookTheTitleAway) {
    rig.Entries().clear();
    rig.AddEntry("")->user_name = "only a user name";
    rig.AddEntry("titled");
    // As the editor makes them, with two pairs.
    for (const EntryPtr& entry : rig.Entries())
        entry->fields = {{"Password", "secret"}, {}};
    ASSERT_EQ(Export(), VaultStatus::Ok);
    ASSERT_EQ(Import(), VaultStatus::Ok);
    // An import gives every entry at least two pairs, so with two pairs set above nothing differs
    // and nothing counts as updated.
    EXPECT_EQ(rig->merger.Stats(), MergeStats());
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("", "titled"));
    EXPECT_THAT(rig->state.Entries()->markers, IsEmpty());

    // These edits are exported and then undone locally, so to the import they look like edits made
    // in the workbook.
    rig.Entries()[0]->user_name = "a user name changed in the workbook";
    rig.Entries()[1]->title.clear();
    ASSERT_EQ(Export(), VaultStatus::Ok);
    rig.Entries()[0]->user_name = "only a user name";
    rig.Entries()[1]->title = "titled";
    ASSERT_EQ(Import(), VaultStatus::Ok);
    // The entry that never had a title is updated, while the one whose title was cleared in its
    // row is removed.
    EXPECT_EQ(rig->merger.Stats(), (MergeStats{.updated = 1, .removed = 1}));
    ASSERT_THAT(rig.Entries(), testing::SizeIs(1));
    EXPECT_EQ(rig.Entries()[0]->user_name, "a user name changed in the workbook");
}

TEST_F(WorkbookTransferTest, FailedExportNamesItsCause) {
    target.failing = {Call::Upload};
    EXPECT_EQ(Export(), VaultStatus::ExportUploadFailed);
    // A cell holds 32,767 units at most. This failure comes before the upload, which would still
    // fail too.
    rig.Entries()[0]->memo.resize(40'000, 'x');
    EXPECT_EQ(Export(), VaultStatus::ExportFailed);
    rig.Record().SetSyncProviderA(false);
    EXPECT_EQ(Export(), VaultStatus::NoSyncTarget);
}

}  // namespace
}  // namespace keyfold
