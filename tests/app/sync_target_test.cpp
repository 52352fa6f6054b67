/*
 * Checks joining, changing and leaving a sync target, and what remains on the device, at the old
 * target and at the new one. Joining runs with two devices for each kind of target, while the
 * tests on WithAFolder start from a device that has uploaded "bank" and "shop" to a remote folder.
 * Many of them take the folder's files as a baseline and compare them after the step, which also
 * shows a rewrite that no title would reveal. Retries are counted from the device's log.
 */
#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum SyncMode;

// The parameter is the target that both devices use. The test builds its own World, so the runs
// share no state.
class Joining : public testing::TestWithParam<SyncMode> {};

TEST_P(Joining, InTheFirstRunAndFromTheSettingsGivesTwoDevicesOneVault) {
    World world;
    Targets targets(world, {GetParam()});
    Device second(world);
    second.FirstRun();
    // The second device has an entry of its own before it joins, so joining has to merge the two
    // vaults and not replace one with the other.
    second.AddEntry("never synced");

    Device first(world);
    targets.FirstRun(first, GetParam());
    first.AddEntry("bank", "s3cret");
    first.WaitForUpload();
    EXPECT_THAT(targets.TitlesAt(GetParam()), ElementsAre("bank"));

    targets.Switch(second, GetParam());
    EXPECT_THAT(second.ListedTitles(), testing::UnorderedElementsAre("bank", "never synced"));
    // The row is found by its title, as the order of the list is left open above. The copied
    // password shows that the content of the entry came along and not just its title.
    second.Click("rowField1", &second.Row("bank"));
    EXPECT_THAT(second.desktop.copied, ElementsAre("s3cret"));

    // Makes a cloud target refuse the old access token after the restart. The folder is left out
    // because it signs in with a user and password.
    if (GetParam() != TargetFolder)
        targets.Cloud(GetParam()).ExpireAccessTokens();
    first.Restart();
    first.Unlock();
    first.Answer(MessageId::RemoteMerged);
    first.WaitFor("entryList");
    EXPECT_THAT(first.SavedTitles(), ElementsAre("bank", "never synced"));
    // Nothing was opened on the desktop, so the device got on without sending the user through a
    // sign-in page again.
    EXPECT_THAT(first.desktop.opened, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, Joining, testing::Values(TargetA, TargetB, TargetC, TargetFolder),
                         [](const auto& info) {
                             // Names each run after its target. The name becomes part of the
                             // test's name, where GoogleTest accepts letters, digits and
                             // underscores.
                             return info.param == TargetFolder ? "folder"
                                                               : CloudStandIn::LetterOf(info.param);
                         });

TEST(SyncTarget, MovingTakesTheVaultAlongAndLeavingKeepsItHereAlone) {
    World world;
    Targets targets(world, {TargetFolder, TargetC});
    Device device(world);
    targets.FirstRun(device, TargetFolder);
    device.AddEntry("bank");
    // A second file beside the vault copy. The move has to remove it too, as the folder is
    // expected to be empty afterwards.
    targets.Write(TargetFolder, targets.workbook_name, AsBytes("passwords in the clear"));

    targets.Switch(device, TargetC);
    // No wait comes before this check: the switch itself has to bring the vault to the new target.
    EXPECT_THAT(targets.TitlesAt(TargetC), ElementsAre("bank"));
    device.AddEntry("shop");
    device.WaitForUpload();
    EXPECT_THAT(targets.TitlesAt(TargetC), ElementsAre("bank", "shop"));
    EXPECT_THAT(targets.FilesAt(TargetFolder), IsEmpty());

    targets.Switch(device, TargetNone);
    // Read from disk, since tokens cleared in memory alone would be back after the restart.
    EXPECT_EQ(device.OnDisk().settings.Current().provider_c_tokens, TokenPair());
    device.Restart();
    device.Unlock();
    device.WaitForUpload();
    EXPECT_THAT(device.ListedTitles(), ElementsAre("bank", "shop"));
    EXPECT_THAT(targets.FilesAt(TargetC), IsEmpty());
}

/// A device that has uploaded two entries to its remote folder.
class WithAFolder : public testing::Test {
protected:
    WithAFolder() {
        targets_.FirstRun(device_, TargetFolder);
        device_.AddEntry("bank");
        device_.AddEntry("shop");
        device_.WaitForUpload();
    }

    [[nodiscard]] qsizetype UploadAttempts() {
        // Each upload first reads the copy, which fails while the server is down.
        const QByteArrayView log(AsText(ReadBytes(device_->vault.log.Path())));
        // An attempt is logged under one phrase or the other, depending on how far it gets. The
        // tests compare counts before and after a step, so the total itself has no meaning.
        return log.count("Upload of ") + log.count("Reading the copy");
    }

    static void ExpectNoTraceOfTheFolder(const AppRecord& record) {
        EXPECT_FALSE(record.AnySyncTarget());
        // The joined text is empty only if all three parts are, so one check covers the address,
        // the user and the password.
        EXPECT_EQ(record.remote_folder_url + record.remote_folder_user + record.remote_folder_password, "");
    }

    World world_;
    Targets targets_{world_, {TargetFolder}};
    ApachePeer& server_ = targets_.Folder();
    Device device_{world_};
};

TEST_F(WithAFolder, ANewAddressIsMergedBeforeAnythingIsUploadedThereAndTheOldCopyStays) {
    VaultStores theirs = targets_.CopyAt(TargetFolder);
    // Keeps the first entry, drops the second and adds one. The dropped entry leaves no deletion
    // marker, so the merge has to keep the device's own, which appears below as "market".
    theirs.entries.entries = {theirs.entries.entries.front(),
                              DeepCopy(Entry{.id = "1", .title = "over there"})};
    server_.AddFolder("new");
    server_.Write(targets_.copy_name, VaultFormat::BuildSaveBlob(theirs, device_->sealer).blob, "new");
    const Targets::Contents old_files = targets_.FilesAt(TargetFolder);

    // An upload that is being retried all the while must reach neither address too early.
    server_.SetUser(ApachePeer::kUser, "changed");
    device_.AddEntry("unsent");
    device_.OpenSettings();
    device_.Click("settingsSyncTarget");
    RemoteFolderAccount account = server_.Account("new");
    // Only the account for the new address gets the changed password. The one that the device
    // holds for the old address goes on being refused.
    account.password = "changed";
    device_.EnterFolder(account);
    device_.Answer(MessageId::ConnectionSucceeded);
    device_.WaitFor("targetFolder");

    device_.Restart();
    device_.Unlock();
    // An edit after the restart shows that the new address was saved and that later uploads go
    // there too.
    device_.RenameEntry("shop", "market");
    device_.WaitForUpload();
    const VaultLoadResult copy = VaultFormat::Load(server_.Read(targets_.copy_name, "new"), device_->sealer);
    EXPECT_THAT(SortedTitlesOf(copy.stores.value().entries.entries),
                ElementsAre("bank", "market", "over there", "unsent"));
    // A new address within the same kind of target leaves the old files alone, unlike a move to
    // another kind, which clears them.
    EXPECT_EQ(targets_.FilesAt(TargetFolder), old_files);
}

TEST_F(WithAFolder, UploadsBackOffWhileTheServerIsDownAndArriveOnceItIsBack) {
    server_.Stop();
    // Taken after the stop, so earlier uploads are part of the baseline.
    qsizetype attempts = UploadAttempts();
    device_.OpenEditor("shop");
    device_.Fill("titleInput", "market");
    device_.Ui().Click(device_.Ui().Find("editorBackButton"));
    device_.WaitUntil([&] { return UploadAttempts() > attempts; }, "the first attempt");

    // The wait doubles from 1 s to 32 s and then stays at 60 s, where doubling again would give 64
    // s.
    for (const Duration wait : {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s}) {
        // Takes in the attempt that ended the step before, so the count is right at the start of
        // this wait.
        ++attempts;
        // Stops just short of the due time. For a wait of 8 s the clock skips 7.998 s, the next
        // millisecond must bring no attempt, and the one after it, at 8 s, exactly one.
        world_.clock.Skip(wait - 2ms);
        device_.Wait(1ms);
        ASSERT_EQ(UploadAttempts(), attempts) << "before " << ToSeconds(wait) << " s";
        device_.Wait(1ms);
        ASSERT_EQ(UploadAttempts(), attempts + 1) << "after " << ToSeconds(wait) << " s";
        EXPECT_TRUE(device_.Shows("syncIndicator"));
    }

    device_.AddEntry("offline");
    server_.Start();
    // A minute covers the longest wait, so a retry is due however far the back-off has gone. It
    // carries both the rename and the new entry.
    world_.clock.Skip(1min);
    device_.Wait(1s);
    EXPECT_THAT(targets_.TitlesAt(TargetFolder), ElementsAre("bank", "market", "offline"));
    // It says that the upload went through, and then goes.
    device_.Wait(3s);
    EXPECT_FALSE(device_.Shows("syncIndicator"));
}

TEST_F(WithAFolder, TheIndicatorDoesNotHoldOffTheLockAndWhatWasUnsentOutlivesARestart) {
    server_.Stop();
    device_.AddEntry("offline");
    device_.WaitUntil([&] { return device_.Shows("syncIndicator"); }, "the indicator");
    device_.LetItLock();
    EXPECT_FALSE(device_.Shows("entryList"));

    server_.Start();
    // After the restart the owed upload can be known only from what was saved to disk.
    device_.Restart();
    device_.Unlock();
    device_.WaitForUpload();
    EXPECT_THAT(targets_.TitlesAt(TargetFolder), ElementsAre("bank", "offline", "shop"));
}

TEST_F(WithAFolder, AServerThatIsBackByTheTimeOfTheUnlockIsAskedAgain) {
    server_.Stop();
    // The download that begins with the lock meets a stopped server. The unlock has to try again
    // instead of reporting that old failure.
    device_.LetItLock();
    server_.Start();
    device_.Unlock();
    EXPECT_EQ(device_.Message(), std::nullopt);
}

TEST_F(WithAFolder, ANewVaultIdSignsTheOtherDeviceOutUntilItJoinsAgain) {
    Device other(world_);
    targets_.FirstRun(other, TargetFolder);
    EXPECT_THAT(other.ListedTitles(), ElementsAre("bank", "shop"));

    // Added before the id changes and not yet seen by the other device, so it reaches that one
    // only through the later join.
    device_.AddEntry("later");
    device_.OpenSettings();
    device_.Click("settingsNewVaultId");
    device_.Answer(MessageId::ConfirmNewVaultId, MessageChoice::First);
    device_.Answer(MessageId::VaultIdRenewed);
    device_.LeaveSettings();
    // The baseline for the time in which the other device is signed out: its entry "apart" must
    // not reach the folder.
    const Targets::Contents renewed = targets_.FilesAt(TargetFolder);

    other.LetItLock();
    other.Unlock();
    other.Answer(MessageId::ForeignVault);
    other.Unlock();
    other.AddEntry("apart");
    other.WaitForUpload();
    EXPECT_THAT(other.SavedTitles(), ElementsAre("apart", "bank", "shop"));
    ExpectNoTraceOfTheFolder(other.OnDisk().settings.Current());
    EXPECT_EQ(targets_.FilesAt(TargetFolder), renewed);

    // Joining again takes on the new id and brings "apart" into the shared vault, from where the
    // first device merges it.
    targets_.Switch(other, TargetFolder);
    device_.LetItLock();
    device_.Unlock();
    // Unless the device has read the copy in the background meanwhile, which tells nobody.
    if (device_.Message())
        device_.Answer(MessageId::RemoteMerged);
    device_.WaitFor("entryList");
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("apart", "bank", "later", "shop"));
}

TEST_F(WithAFolder, ASignOutForAnotherVaultIdSaysSoWhenItKeepsAFileThatCouldNotBeBackedUp) {
    Device other(world_);
    targets_.FirstRun(other, TargetFolder);
    const std::filesystem::path file = other.DataFolder() / Backups::kSignOutFileName;
    Files::WriteAtomically(file, {});
    // Sparse: more than a backup reads, in no room on the disk.
    std::filesystem::resize_file(file, VaultFormat::kLargestBlob + 1);
    device_.OpenSettings();
    device_.Click("settingsNewVaultId");
    device_.Answer(MessageId::ConfirmNewVaultId, MessageChoice::First);
    device_.Answer(MessageId::VaultIdRenewed);
    device_.LeaveSettings();

    other.LetItLock();
    other.Unlock();
    // This message comes before the one about the foreign vault, and the answers have to follow
    // that order.
    EXPECT_THAT(other.Answer(MessageId::SignOutFileKept).toStdString(), testing::HasSubstr("account.dat"));
    other.Answer(MessageId::ForeignVault);
    other.WaitFor("passwordInput");
    EXPECT_TRUE(std::filesystem::exists(file));
    // The file that was kept does not stop the sign-out: the folder's details are gone from disk
    // all the same.
    ExpectNoTraceOfTheFolder(other.OnDisk().settings.Current());
}

TEST_F(WithAFolder, SigningOutKeepsTheEntriesAndTheCopyAndEndsTheRetriesAndTheLock) {
    const Targets::Contents before = targets_.FilesAt(TargetFolder);
    // Stopped before the edit, so that an upload is being retried when the user signs out.
    server_.Stop();
    device_.AddEntry("unsent");
    device_.OpenSettings();
    device_.Click("settingsSignOut");
    device_.Answer(MessageId::ConfirmSignOut, MessageChoice::First);
    device_.WaitFor("passwordInput");
    ExpectNoTraceOfTheFolder(device_.OnDisk().settings.Current());

    server_.Start();
    // Counted with the server up again. A retry that outlived the sign-out would now get through
    // and change both this count and the folder.
    const qsizetype attempts = UploadAttempts();
    device_.SleepThroughInterval();
    device_.Wait(2s);
    EXPECT_EQ(device_.Message(), std::nullopt);
    EXPECT_FALSE(device_.Shows("syncIndicator"));

    device_.Unlock();
    device_.WaitForUpload();
    EXPECT_THAT(device_.ListedTitles(), ElementsAre("bank", "shop", "unsent"));
    EXPECT_EQ(UploadAttempts(), attempts);
    EXPECT_EQ(targets_.FilesAt(TargetFolder), before);
}

TEST_F(WithAFolder, LeavingWithAnAddressThatDoesNotAnswerSaysWhyAndKeepsTheOldFolderEverywhere) {
    const std::string old_url = server_.Account().url;
    // Nothing listens on this port, so the connection is refused at once.
    const std::string dead_url = "https://127.0.0.1:1/dav";
    // An address never tested and one whose test has failed must lead to the same result on
    // leaving the page.
    for (const bool tested : {false, true}) {
        SCOPED_TRACE(tested ? "tested" : "untested");
        device_.OpenSettings();
        device_.Click("settingsSyncTarget");
        device_.Click("folderSettings");
        device_.Fill("folderUrl", QString::fromStdString(dead_url));
        if (tested) {
            device_.Click("folderTest");
            device_.Answer(MessageId::ConnectionFailed);
        }
        device_.Click("settingsBack");

        const std::string told = device_.Answer(MessageId::FolderNotMoved).toStdString();
        EXPECT_THAT(told, HasSubstr(dead_url));
        EXPECT_THAT(told, HasSubstr("cannot be reached"));
        EXPECT_THAT(told, HasSubstr(old_url));
        // The old address has to be in place wherever it is held: in the settings row, in the
        // account in use, in the record on disk and in the field when the page is opened again.
        EXPECT_EQ(device_.Ui().Find<QObject>("folderSettings").property("detail").toString().toStdString(),
                  old_url);
        EXPECT_EQ(device_->target_switch.Folder().GetAccount().url, old_url);
        // The address is stored protected, so it is made readable before the comparison.
        EXPECT_EQ(
            device_->target_switch.Folder().Unprotect(device_.OnDisk().settings.Current().remote_folder_url),
            old_url);
        device_.Click("folderSettings");
        EXPECT_EQ(device_.TextOf("folderUrl").toStdString(), old_url);
        device_.Click("settingsBack");
        device_.Click("settingsBack");
        device_.LeaveSettings();

        // Different in each round, so that the entry from the first cannot satisfy the check in
        // the second.
        const QString title = tested ? "after the test" : "untested";
        device_.AddEntry(title);
        // An upload that arrives shows that the whole old account still works, not just that its
        // address is displayed.
        device_.WaitForUpload();
        EXPECT_THAT(targets_.TitlesAt(TargetFolder), Contains(title.toStdString()));
    }
}

}  // namespace
}  // namespace keyfold
