/*
 * Switches a device between sync targets and compares its memory, its vault file and the targets'
 * files afterwards. The fixture uploads two entries to target A; tests then plant copies
 * elsewhere, make chosen calls fail or hold them open, and run the switch as a task on a virtual
 * scheduler. A finished switch merges both sides and empties the old target unless its copy may
 * hold something unseen. A failed one must bring back the state from before. The last tests use
 * the same fixture to renew the vault id and to try the size limits of the settings.
 */
#include "sync/switch/target_switch.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/sync/switch/vault_picture.h"
#include "tests/vault/sample_entries.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using Call = FakeSyncProvider::Call;
using enum SyncMode;
using enum SwitchResult;

/// A device that syncs the entries "one" and "two" with target A, where a workbook lies too.
class TargetSwitchTest : public testing::Test {
protected:
    TargetSwitchTest() {
        device_.Open(TargetA);
        // Set before the save, so the file and the uploaded copy both carry "mine" and can be told
        // from the planted "theirs".
        device_.Record().vault_id = "mine";
        device_.AddEntry("one");
        device_.AddEntry("two");
        device_.Save();
        device_.Await(device_->remote.UploadIfPendingAsync());
        name_ = VaultNames::GetDataFileName(&device_.Record());
        FilesAt(TargetA)[VaultNames::GetExportFileName(&device_.Record())] = ToBytes("workbook");
        // Forgets the calls made during set-up, so a test that looks for uploads sees only its
        // own.
        device_.Fake(TargetA).calls.clear();
    }
    ~TargetSwitchTest() override { device_.scheduler.Shutdown(); }

    FakeSyncProvider::RemoteFiles& FilesAt(SyncMode target) { return *device_.Fake(target).files; }

    VaultStores CopyAt(SyncMode target) {
        return VaultFormat::Load(FilesAt(target).at(name_), device_.sealer).stores.value();
    }

    // Each title serves as the id too, so different titles make different entries. The copy is
    // dated an hour ahead of the device's clock, and tests that merge it expect its vault id to
    // win.
    void PlantCopy(SyncMode target, const std::vector<std::string>& titles,
                   std::string_view account = VaultRig::kAccount) {
        EntryList entries;
        for (const std::string& title : titles)
            entries.push_back(DeepCopy(Entry{.id = title, .title = title}));
        FilesAt(target)[name_] = SealedCopy(
            device_.sealer,
            {.name = std::string(account), .last_saved = device_.time.Now() + 1h, .vault_id = "theirs"},
            entries);
    }

    // Starts the switch without waiting, so a test can act while a held call keeps it half done;
    // Finish then runs the clock until the task ends.
    Task<SwitchResult> Begin(SyncMode mode) { return switch_.SwitchTo(mode); }

    SwitchResult SwitchTo(SyncMode mode) { return Finish(Begin(mode)); }

    SwitchResult Finish(Task<SwitchResult> task) {
        EXPECT_TRUE(device_.scheduler.AdvanceUntil([&] { return task.IsDone(); }));
        return std::move(task).Result();
    }

    VaultRig device_;
    TargetSwitch switch_{device_.Vault(), device_.sealer};
    std::string name_;
};

TEST_F(TargetSwitchTest, MovingKeepsTheEntriesOfBothSidesAndEmptiesTheOldTarget) {
    // The leading space and the capitals must not make this another account, or the switch would
    // end in OtherAccount.
    PlantCopy(TargetB, {"three"}, " Owner@Example.ORG");

    EXPECT_EQ(SwitchTo(TargetB), Merged);

    for (const VaultStores& stores : {device_.OnDisk(), CopyAt(TargetB)}) {
        EXPECT_THAT(TitlesOf(stores.entries.entries), ElementsAre("one", "two", "three"));
        EXPECT_EQ(stores.settings.Current().vault_id, "theirs");
        EXPECT_EQ(stores.settings.Current().GetSyncMode(), TargetB);
    }
    EXPECT_THAT(FilesAt(TargetA), IsEmpty());
    EXPECT_EQ(device_->pending.PendingRemoteEntries(), nullptr);
    // The device is on target B by now, so asking for it again must start nothing.
    EXPECT_EQ(SwitchTo(TargetB), NotStarted);
}

TEST_F(TargetSwitchTest, LeavingDeletesTheRemoteFilesAndSignsOut) {
    // Gives the device tokens to lose; without them the check for an empty pair below could pass
    // by itself.
    device_.Fake(TargetA).ChangeTokens({"access", "refresh"});

    EXPECT_EQ(SwitchTo(TargetNone), Switched);

    EXPECT_THAT(FilesAt(TargetA), IsEmpty());
    const VaultStores stored = device_.OnDisk();
    EXPECT_FALSE(stored.settings.Current().AnySyncTarget());
    EXPECT_EQ(stored.settings.Current().provider_a_tokens, TokenPair());
    EXPECT_THAT(TitlesOf(stored.entries.entries), ElementsAre("one", "two"));
}

TEST_F(TargetSwitchTest, AFailureAtAnyStepLeavesTheStateFromBefore) {
    FakeSyncProvider& target = device_.Fake(TargetB);
    const auto old_files = FilesAt(TargetA);
    PlantCopy(TargetB, {"three"});
    // Set in memory without a save, so the rollback has to restore the record and the file each to
    // its own state.
    device_.Record().SetCharacterKey(1);

    // Each round tries two kinds of fault at three steps, then two switches that cannot write: 2 x
    // (6 + 2) = 16 failures, all measured against the picture taken at the start of their round.
    for (const bool upload_pending : {false, true}) {
        device_->pending.SetPendingUpload(upload_pending);
        const VaultPicture before(device_);
        for (std::set<Call>* faults : {&target.failing, &target.throwing}) {
            for (const Call step : {Call::SignIn, Call::Download, Call::Upload}) {
                *faults = {step};
                // Planted anew each time, so no case depends on what the one before left at target
                // B.
                PlantCopy(TargetB, {"three"});
                EXPECT_EQ(SwitchTo(TargetB), TransferFailed);
                EXPECT_EQ(VaultPicture(device_), before) << static_cast<int>(step);
                faults->clear();
            }
        }
        {
            // The outage ends with this block, because the picture taken after it has to read the
            // vault file again.
            const FolderOutage outage(device_.DataFolder());
            EXPECT_EQ(SwitchTo(TargetB), WriteFailed);
            EXPECT_EQ(SwitchTo(TargetNone), WriteFailed);
        }
        EXPECT_EQ(VaultPicture(device_), before);
    }
    EXPECT_EQ(FilesAt(TargetA), old_files);
    // Asks only that "three" is still there: a switch that fails at writing may already have
    // uploaded the merged copy.
    EXPECT_THAT(TitlesOf(CopyAt(TargetB).entries.entries), testing::Contains("three"));
}

TEST_F(TargetSwitchTest, ARollbackKeepsRenewedTokensButDropsAFirstSignIn) {
    device_.Fake(TargetB).failing = {Call::Download};
    // Holds the switch at its download, changes the tokens of one provider meanwhile, and then
    // lets the download fail. The rollback thus meets tokens that are newer than the state it goes
    // back to.
    const auto fail_after = [&](SyncMode renewing) {
        device_.Fake(TargetB).Hold(Call::Download);
        const Task<SwitchResult> task = Begin(TargetB);
        device_.scheduler.Settle();
        device_.Fake(renewing).ChangeTokens({"access", "renewed"});
        device_.Fake(TargetB).Release();
        EXPECT_EQ(Finish(task), TransferFailed);
        return VaultPicture(device_);
    };

    // Target A stays in use after the failure, so its renewed token must be kept, in the file as
    // well; going back to the earlier one would lose the renewal.
    const VaultPicture from_a = fail_after(TargetA);
    EXPECT_EQ(from_a.record.provider_a_tokens.refresh, "renewed");
    EXPECT_EQ(from_a.stored_record, from_a.record);

    // With no target in use, the sign-in to B belongs only to the failed switch, so its tokens
    // must go.
    SwitchTo(TargetNone);
    const VaultPicture from_none = fail_after(TargetB);
    EXPECT_EQ(from_none.record.provider_b_tokens, TokenPair());
    EXPECT_EQ(from_none.stored_record, from_none.record);
}

TEST_F(TargetSwitchTest, AMuchSmallerCopyIsMergedLikeAnyOther) {
    device_.AddEntry("three");
    // Three entries here against one there: the difference in size must not change the result.
    PlantCopy(TargetB, {"only there"});

    EXPECT_EQ(SwitchTo(TargetB), Merged);

    EXPECT_THAT(TitlesOf(CopyAt(TargetB).entries.entries), ElementsAre("one", "two", "three", "only there"));
    EXPECT_EQ(device_.Record().vault_id, "theirs");
}

TEST_F(TargetSwitchTest, AnOldCopyThatMayHoldSomethingUnseenIsNotDeleted) {
    const Bytes own_copy = FilesAt(TargetA)[name_];
    // A deep copy is needed because list entries are held by pointer; otherwise the edit could
    // reach the device's own entries and nothing would be unseen.
    EntryList edited = DeepCopy(device_.Entries());
    edited[0]->memo = "edited elsewhere";
    edited[0]->modified += 1min;
    // A map runs these in order of their names, not as written, so each round has to put target A
    // back for the next.
    const std::map<std::string, std::function<void()>> cases{
        {"added entry", [&] { PlantCopy(TargetA, {"added elsewhere"}); }},
        {"newer entry",
         [&] { FilesAt(TargetA)[name_] = SealedCopy(device_.sealer, device_.Record(), edited); }},
        {"unreadable", [&] { FilesAt(TargetA)[name_] = ToBytes("damaged"); }},
        {"unreachable", [&] { device_.Fake(TargetA).failing = {Call::Download}; }},
    };
    for (const auto& [what, arrange] : cases) {
        arrange();
        const Bytes copy = FilesAt(TargetA)[name_];
        EXPECT_EQ(SwitchTo(TargetNone), Switched);
        // Only the vault copy is kept, byte for byte; the workbook from the fixture goes even when
        // the copy stays.
        EXPECT_THAT(FilesAt(TargetA), ElementsAre(std::pair(name_, copy))) << what;

        FilesAt(TargetA)[name_] = own_copy;
        device_.Fake(TargetA).failing.clear();
        // Returns to target A for the next case. ASSERT stops the test here, as later cases would
        // start from the wrong target.
        ASSERT_EQ(SwitchTo(TargetA), Merged);
    }
}

TEST_F(TargetSwitchTest, TwoTargetsOverOneStorageKeepTheirCopy) {
    // Both targets now point to one set of files, so deleting the old target's copy would delete
    // the one just uploaded to the new target.
    device_.Fake(TargetFolder).files = device_.Fake(TargetA).files;

    EXPECT_EQ(SwitchTo(TargetFolder), Merged);

    EXPECT_THAT(FilesAt(TargetFolder), ElementsAre(Key(name_)));
}

TEST_F(TargetSwitchTest, ItWaitsForARunningUploadAndRunsAlone) {
    device_.Fake(TargetA).Hold(Call::Upload);
    device_.AddEntry("owed to the old target");
    device_->remote.MarkAndUploadAsync();
    const Task<SwitchResult> task = Begin(TargetB);
    device_.scheduler.Settle();
    // The upload to A is still held, so the switch must not have made a single call to B.
    EXPECT_THAT(device_.Fake(TargetB).calls, IsEmpty());
    // A second switch is turned away at once rather than queued; it ends while the first is still
    // waiting.
    EXPECT_EQ(SwitchTo(TargetC), NotStarted);

    device_.Fake(TargetA).Release();

    // Target B holds no copy, hence Switched and not Merged. The held upload brought A's copy up
    // to date, so it holds nothing unseen and can be deleted.
    EXPECT_EQ(Finish(task), Switched);
    EXPECT_THAT(FilesAt(TargetA), IsEmpty());
}

TEST_F(TargetSwitchTest, SavesAndUploadsAskedForMeanwhileNeverSeeAHalfDoneSwitch) {
    // The other account makes the switch fail, but only once the held download is released and the
    // copy can be read.
    PlantCopy(TargetB, {"three"}, "other@example.org");
    const auto new_files = FilesAt(TargetB);
    device_.Fake(TargetB).Hold(Call::Download);
    const Task<SwitchResult> task = Begin(TargetB);
    device_.scheduler.Settle();

    const Task<SyncResult> upload = device_->remote.MarkAndUploadAsync();
    const Task<VaultStatus> save = device_->local.SaveAsync();
    const Task<> closing = device_->local.WaitForSaves();
    device_.scheduler.Settle();
    // One condition covers all three: it fails as soon as the upload, the save or the wait for
    // saves gets past the unfinished switch.
    EXPECT_FALSE(upload.IsDone() || save.IsDone() || closing.IsDone());
    device_.Fake(TargetB).Release();

    EXPECT_EQ(Finish(task), OtherAccount);
    EXPECT_EQ(device_.Await(save), VaultStatus::Ok);
    // The waiting work goes on after the rollback, so it must reach target A and leave the files
    // at B untouched.
    EXPECT_EQ(device_.Await(upload), VaultStatus::Ok);
    EXPECT_EQ(device_.OnDisk().settings.Current().GetSyncMode(), TargetA);
    EXPECT_EQ(FilesAt(TargetB), new_files);
}

TEST_F(TargetSwitchTest, AnEarlierDownloadSurvivesAFailedSwitchButNoFinishedOne) {
    device_.Await(device_->remote.SyncDownloadAsync(false));
    device_.Fake(TargetB).failing = {Call::Upload};
    EXPECT_EQ(SwitchTo(TargetB), TransferFailed);
    // The entries fetched from A are still of use, since the device stays on A.
    EXPECT_NE(device_->pending.PendingRemoteEntries(), nullptr);

    // This download begins before the switch and is released during it. Whatever it brings comes
    // from a target the device has left, so nothing of it may stay pending.
    device_.Fake(TargetA).Hold(Call::Download);
    const Task<SyncResult> download = device_->remote.SyncDownloadAsync(false);
    const Task<SwitchResult> task = Begin(TargetNone);
    device_.scheduler.Settle();
    device_.Fake(TargetA).Release();
    EXPECT_EQ(Finish(task), Switched);
    device_.Await(download);
    EXPECT_EQ(device_->pending.PendingRemoteEntries(), nullptr);
}

TEST_F(TargetSwitchTest, ANewVaultIdIsKeptOnlyWhenSavedAndUploaded) {
    VaultPicture before(device_);
    {
        const FolderOutage outage(device_.DataFolder());
        EXPECT_EQ(device_.Await(switch_.RenewVaultId()), VaultStatus::SaveFailed);
    }
    EXPECT_EQ(VaultPicture(device_), before);
    // The save comes first, so a save that fails must prevent the upload: otherwise the target
    // would carry an id the device does not have.
    EXPECT_THAT(device_.Fake(TargetA).calls, testing::Not(testing::Contains(testing::StartsWith("upload"))));

    device_.Fake(TargetA).failing = {Call::Upload};
    EXPECT_EQ(device_.Await(switch_.RenewVaultId()), VaultStatus::UploadFailed);
    // The id must be "mine" again in memory and in the file; the one difference allowed is that an
    // upload is now owed.
    before.upload_pending = true;
    EXPECT_EQ(VaultPicture(device_), before);

    device_.Fake(TargetA).failing.clear();
    EXPECT_EQ(device_.Await(switch_.RenewVaultId()), VaultStatus::Ok);
    EXPECT_NE(device_.Record().vault_id, "mine");
    EXPECT_EQ(device_.OnDisk().settings.Current().vault_id, device_.Record().vault_id);
    EXPECT_EQ(CopyAt(TargetA).settings.Current().vault_id, device_.Record().vault_id);
}

TEST_F(TargetSwitchTest, SettingsAtEveryLimitFitTheFileAndWhatDoesNotSaysWhy) {
    // The characters that take the most room: escaped in JSON, or three bytes in UTF-8.
    const auto repeat = [](const char* text, int count) {
        std::string repeated;
        while (count-- > 0)
            repeated += text;
        return repeated;
    };
    ASSERT_TRUE(switch_.StoreFolderAccount({repeat("あ", RemoteFolderAccount::kLongestUrl),
                                            repeat("あ", RemoteFolderAccount::kLongestUser),
                                            repeat("あ", RemoteFolderAccount::kLongestPassword)}));
    AppRecord& record = device_.Record();
    record.app_password = repeat("\"", AppRecord::kLongestAppPassword);
    record.name = repeat("a", 254);
    // Tokens are several times as long as any that the services hand out.
    for (TokenPair* tokens :
         {&record.provider_a_tokens, &record.provider_b_tokens, &record.provider_c_tokens})
        *tokens = {repeat("t", 4'096), repeat("r", 4'096)};
    EXPECT_EQ(device_.Save(), VaultStatus::Ok);
    EXPECT_EQ(device_.OnDisk().settings.Current().app_password, record.app_password);

    // Too much for the file by this field alone. The save must fail and the log must name the
    // cause.
    record.app_password = repeat("a", 70'000);
    EXPECT_EQ(device_.Save(), VaultStatus::SaveFailed);
    EXPECT_THAT(std::string(AsText(ReadBytes(device_->log.Path()))),
                HasSubstr("SerializeFailed, the settings are too large for the vault file"));
}

TEST_F(TargetSwitchTest, ANewVaultIdFirstTakesInACopyThatIsUnread) {
    // The failed download leaves the device aware of target A but not of what its copy holds.
    device_.Fake(TargetA).failing = {Call::Download};
    ASSERT_EQ(device_.Await(device_->remote.SyncDownloadAsync(false)), VaultStatus::DownloadFailed);
    device_.Fake(TargetA).failing.clear();
    const EntryList theirs = {DeepCopy(Entry{.id = "3", .title = "three"})};
    // Same account and same vault id as the device, but with an entry it has never seen. Uploading
    // the new id without reading this copy first would lose "three".
    FilesAt(TargetA)[name_] =
        SealedCopy(device_.sealer, {.name = std::string(VaultRig::kAccount), .vault_id = "mine"}, theirs);

    EXPECT_EQ(device_.Await(switch_.RenewVaultId()), VaultStatus::Ok);
    for (const VaultStores& stores : {device_.OnDisk(), CopyAt(TargetA)}) {
        EXPECT_THAT(TitlesOf(stores.entries.entries), ElementsAre("one", "two", "three"));
        EXPECT_EQ(stores.settings.Current().vault_id, device_.Record().vault_id);
    }
    EXPECT_NE(device_.Record().vault_id, "mine");
}

}  // namespace
}  // namespace keyfold
