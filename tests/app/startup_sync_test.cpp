/*
 * Plays out what a device does at unlock when its uploaded copy has changed or cannot be used. The
 * fixture sets up a device, uploads the entries a, b and c, and remembers the name of the copy.
 * ChangeCopy then acts as the other device: it opens the copy with this device's own sealer, edits
 * it and writes it back. After a lock or restart, the tests check both sides, the device by its
 * titles and the server by the titles or raw bytes of the copy.
 */
#include <gmock/gmock.h>

#include "platform/files.h"
#include "screens/presentation/busy_overlay.h"
#include "tests/app/device.h"
#include "tests/sync/folder/apache_peer.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_format.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// One device with three entries, which it has uploaded to a real server. The tests play the other device by
/// changing the copy there.
class Entering : public testing::Test {
protected:
    Entering() {
        device_.BeginFirstRun();
        device_.ChooseLockMode(LockMode::AppPassword);
        device_.EnterFolder(server_.Account());
        device_.Answer(MessageId::ConnectionSucceeded);
        device_.Click("syncModeConfirm");
        for (const char* title : {"a", "b", "c"})
            device_.AddEntry(title);
        device_.WaitForUpload();
        // The name is derived from the record, so it is read after the first run has filled that
        // in.
        copy_name_ = VaultNames::GetDataFileName(&device_.Record());
    }

    [[nodiscard]] VaultStores Copy() {
        return VaultFormat::Load(server_.Read(copy_name_).value(), device_->sealer).stores.value();
    }
    [[nodiscard]] Titles TitlesInCopy() { return SortedTitlesOf(Copy().entries.entries); }

    void ChangeCopy(const std::function<void(AppRecord&, EntryList&)>& change) {
        // Time moves on first, so that the last_saved set below is not the moment of the device's
        // own save.
        world_.clock.Skip(1s);
        VaultStores copy = Copy();
        change(copy.settings.Current(), copy.entries.entries);
        copy.settings.Current().last_saved = device_->time.Now();
        server_.Write(copy_name_, VaultFormat::BuildSaveBlob(std::move(copy), device_->sealer).blob);
    }
    void AddToCopy(const std::string& title) {
        ChangeCopy([&](AppRecord&, EntryList& entries) {
            // The title doubles as the id, so a title must not be added twice.
            entries.push_back(std::make_shared<Entry>(Entry{.id = title, .title = title}));
        });
    }

    void RestartAndUnlock() {
        device_.Restart();
        device_.Unlock();
    }

    // The order matters: server_ and device_ are built from world_, and are destroyed before it.
    World world_;
    ApachePeer server_{world_.authority.Issue()};
    Device device_{world_};
    std::string copy_name_;
};

TEST_F(Entering, MergesWhatWasUploadedWhileTheSignInWaitedWhateverTheCaseOfItsAddress) {
    device_.LetItLock();
    device_.Wait(1min);
    AddToCopy("d");
    // The merge expected below shows that a name in another letter case still counts as the same
    // account.
    ChangeCopy([](AppRecord& record, EntryList&) { record.name = "Owner@Example.org"; });

    device_.Unlock();
    device_.Answer(MessageId::RemoteMerged);
    device_.WaitFor("entryList");
    device_.WaitForUpload();
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(TitlesInCopy(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(Entering, TheMergeRunsUnderTheBusyOverlayWhichStaysAMomentLonger) {
    device_.LetItLock();
    device_.Wait(1min);
    AddToCopy("d");
    // Typed here instead of through Unlock, so that the polling below sees the merge as it
    // happens.
    device_.Ui().Type(QString::fromStdString(*device_.Record().app_password));

    const BusyOverlay& overlay = device_.Ui().Find<BusyOverlay>("busyOverlay");
    std::optional<Duration> merged_at;
    bool busy_while_merging = false;
    device_.WaitUntil(
        [&] {
            const EntryStore* entries = device_->vault.state.Entries();
            // Four entries are the three of the fixture and d. The first poll that sees them is
            // kept, because the overlay has to be busy at that moment, not at a later one.
            if (!merged_at && entries != nullptr && entries->entries.size() == 4) {
                merged_at = world_.clock.Monotonic();
                busy_while_merging = overlay.IsBusy();
            }
            return device_.Message() == MessageId::RemoteMerged;
        },
        "the merge");
    ASSERT_TRUE(merged_at);
    EXPECT_TRUE(busy_while_merging);
    EXPECT_GE(world_.clock.Monotonic() - *merged_at, 100ms);
}

TEST_F(Entering, AnUploadLeftFromBeforeTheLockWaitsForTheMerge) {
    server_.Stop();
    device_.AddEntry("ours");
    // The copy can be changed while the server is stopped, so the device has no chance to notice.
    AddToCopy("theirs");
    device_.LetItLock();
    server_.Start();
    device_.Wait(3min);
    // The server has been back for three minutes, yet "ours" is missing. An upload without a merge
    // would have replaced the copy and lost "theirs".
    EXPECT_THAT(TitlesInCopy(), ElementsAre("a", "b", "c", "theirs"));

    device_.Unlock();
    device_.Answer(MessageId::RemoteMerged);
    device_.WaitFor("entryList");
    device_.WaitForUpload();
    EXPECT_THAT(TitlesInCopy(), ElementsAre("a", "b", "c", "ours", "theirs"));
}

TEST_F(Entering, AFailedDownloadIsReportedAndLeadsToNoUpload) {
    AddToCopy("d");
    server_.Stop();
    RestartAndUnlock();
    // Back before the message is answered, so an upload that wrongly followed would get through
    // and drop d from the copy.
    server_.Start();
    device_.Answer(MessageId::StartupSyncFailed);
    device_.WaitFor("entryList");
    device_.LetItLock();
    EXPECT_THAT(TitlesInCopy(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(Entering, AFailingDiskChangesNothingOnEitherSideEvenWhenTheLockSavesLater) {
    // Deleted on another device: a merge that removes anything backs it up first.
    ChangeCopy([](AppRecord&, EntryList& entries) {
        entries.back() = MarkerFor(*entries.back(), entries.back()->modified + 1s);
    });
    const std::optional<Bytes> before = server_.Read(copy_name_);
    device_.Restart();
    device_.WaitFor("passwordInput");
    {
        // The folder fails within this block alone. By the time of the lock it works again, so a
        // save of a half-finished merge could succeed then and would be noticed.
        const FolderOutage outage(device_.DataFolder());
        device_.Unlock();
        device_.Answer(MessageId::LocalFileFailed);
        device_.Answer(MessageId::LocalFileFailed);
    }
    device_.WaitFor("entryList");
    EXPECT_THAT(device_.ListedTitles(), ElementsAre("a", "b", "c"));
    device_.LetItLock();
    EXPECT_FALSE(device_->vault.local.HasUnsavedChanges());
    // Compared by bytes, since a rewritten copy could still hold the same titles.
    EXPECT_EQ(server_.Read(copy_name_), before);
}

TEST_F(Entering, TheSaveAfterAFailedMergeRaisesNoUpload) {
    // Deleted on another device: a merge that removes anything backs it up first.
    ChangeCopy([](AppRecord&, EntryList& entries) {
        entries.back() = MarkerFor(*entries.back(), entries.back()->modified + 1s);
    });
    // A directory in the place of the backup file makes that one write fail, while the device can
    // still save its vault.
    std::filesystem::create_directory(device_->vault.merger.BackupPath());
    RestartAndUnlock();
    device_.Answer(MessageId::LocalFileFailed);
    device_.Wait(5s);
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("a", "b", "c"));
    // The marker for the deleted entry does not count as a title. Three titles would mean that the
    // device had uploaded its own list over the deletion.
    EXPECT_EQ(TitlesInCopy().size(), 2U);
}

TEST_F(Entering, AForeignCopySignsOutAndTheNextUnlockFindsTheEntriesWithoutATarget) {
    // The new id alone makes the copy foreign; its entries stay as they were.
    ChangeCopy([](AppRecord& record, EntryList&) { record.NewVaultId(); });
    const std::optional<Bytes> before = server_.Read(copy_name_);
    RestartAndUnlock();
    device_.Answer(MessageId::ForeignVault);
    EXPECT_FALSE(device_.Shows("entryList"));

    device_.Unlock();
    device_.WaitForUpload();
    EXPECT_THAT(device_.ListedTitles(), ElementsAre("a", "b", "c"));
    EXPECT_FALSE(device_.OnDisk().settings.Current().AnySyncTarget());
    EXPECT_EQ(server_.Read(copy_name_), before);
}

TEST_F(Entering, WhatClosingTheWindowSavesIsUploadedToo) {
    device_.OpenEditor("c");
    device_.Fill("titleInput", "d");
    // Nothing waits for an upload after this, so the copy must already be up to date when
    // CloseWindow returns.
    device_.CloseWindow();
    EXPECT_THAT(TitlesInCopy(), ElementsAre("a", "b", "d"));
}

}  // namespace
}  // namespace keyfold
