/*
 * Checks that the vault locks on time, that a lock leaves nothing of it in reach, and that no edit
 * is lost silently through a lock, a closed window or a crash. Each test starts signed in with one
 * entry, "bank". The usual path is to leave something open or unsaved, let the idle interval pass,
 * answer the lock's message, sign in again and compare the titles listed with those in the file.
 * Disk failures, stalled saves and slow uploads are staged by objects whose lifetime sets how long
 * the trouble lasts.
 */
#include <QTest>
#include <gmock/gmock.h>

#include "screens/startup/auto_lock_watchdog.h"
#include "screens/startup/window_close_guard.h"
#include "screens/sync/auto_sync_runner.h"
#include "sync/folder/remote_folder_credentials.h"
#include "tests/app/device.h"
#include "tests/support/scripted_server.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

// Signs in with the default lock mode, so the app password is what a lock asks for. The aliases
// below only sort the tests by subject.
class UnlockedDevice : public testing::Test {
protected:
    UnlockedDevice() {
        device_.FirstRun();
        device_.AddEntry("bank", "s3cret");
    }

    // Meant for the time after a lock, both under its message and at the sign-in panel. The checks
    // do not stop at the first failure, so each layer still showing is named.
    void ExpectNothingOfTheVault() {
        for (const char* layer :
             {"entryList", "entryEditor", "settingsScreen", "settingsBack", "syncModePanel", "folderPanel",
              "securityPanel", "appPasswordPanel", "characterPicker", "unlockDialog", "toastText"})
            EXPECT_FALSE(device_.Shows(layer)) << layer;
        // A screen that held the automatic sync back must have let go of it when the lock closed
        // it.
        EXPECT_FALSE(device_.Ui().Find<AutoSyncRunner>("autoSyncRunner").IsPaused());
    }

    // The buttons are clicked in order, each leading one step deeper. An empty list stops at the
    // settings screen itself.
    void OpenFromSettings(std::initializer_list<const char*> buttons) {
        device_.OpenSettings();
        for (const char* button : buttons)
            device_.Click(button);
    }

    // Leaves the editor open with the change unsaved, so whatever the test does next has to save
    // it or report it.
    void TypeNewTitle() {
        device_.OpenEditor("bank");
        device_.Fill("titleInput", "broker");
    }

    // Comes before the device, which is built on it and must be destroyed first.
    World world_;
    Device device_{world_};
};

using AutoLock = UnlockedDevice;
using ClosingTheWindow = UnlockedDevice;
using Crash = UnlockedDevice;

TEST_F(AutoLock, ComesExactlyOneIntervalAfterTheLastKey) {
    auto& watchdog = device_.Ui().Find<AutoLockWatchdog>("watchdog");
    // The index is what the record stores, the duration what it must mean: -1 gives five minutes,
    // 3 an hour and 7 twelve hours.
    for (const auto& [index, interval] : std::map<int, Duration>{{-1, 5min}, {3, 1h}, {7, 12h}}) {
        device_.Record().SetAutoLockIndex(index);
        // Starts the count afresh under the new interval.
        watchdog.Restart();
        world_.clock.Skip(interval - 1s);
        // Comes one second before the lock is due and must start the interval again. For five
        // minutes, 4:58 are then skipped and 1.999 s run, so at 4:59.999 after the key there is
        // still no message. The last millisecond brings it.
        QTest::keyClick(&device_->stage.Window(), Qt::Key_F5);
        world_.clock.Skip(interval - 2s);
        device_.Wait(2s - 1ms);
        EXPECT_EQ(device_.Message(), std::nullopt) << index;
        device_.Wait(1ms);
        EXPECT_EQ(device_.Message(), MessageId::AutoLocked) << index;
        device_.Answer(MessageId::AutoLocked);
        device_.Unlock();
    }
}

TEST_F(AutoLock, KeysTypedDuringTheSplashReachThePassword) {
    device_.SleepThroughInterval();
    device_.Answer(MessageId::AutoLocked);
    // Makes sure that the keys really come before there is a password input. They have to be held
    // and handed on to it.
    ASSERT_TRUE(device_.Shows("splash"));
    device_.Ui().Type(QString::fromStdString(*device_.Record().app_password));
    device_.WaitUntil([&] { return device_.TakesInput("entryList") || device_.Message(); }, "the entry list");
    EXPECT_EQ(device_.Message(), std::nullopt);
}

TEST_F(AutoLock, EveryKeyTypedRightAfterTheMessageReachesThePassword) {
    const QString password = QString::fromStdString(*device_.Record().app_password);
    // Two typing speeds, so that the change from the message to the password input falls on
    // different keys.
    for (const Duration between_keys : {20ms, 100ms}) {
        SCOPED_TRACE(std::to_string(between_keys / 1ms) + " ms between keys");
        device_.SleepThroughInterval();
        device_.WaitUntil([&] { return device_.Message() == MessageId::AutoLocked; }, "the lock");
        device_.Wait(1s);
        // Goes straight to the driver, as the device's own Click would let the animations end, and
        // the keys would no longer come right after it.
        device_.Ui().Click(device_.Ui().Find<QQuickItem>("messageSecond"));
        for (const QChar character : password) {
            QTest::keyClick(&device_->stage.Window(), character.toLatin1());
            device_.Wait(between_keys);
        }
        // Accepts either outcome, so that a lost key ends in the report below, with what the input
        // holds, and not in a wait that throws.
        device_.WaitUntil(
            [&] { return device_.TakesInput("entryList") || device_.TakesInput("passwordInput"); },
            "the sign-in");
        device_.Wait(1s);
        ASSERT_TRUE(device_.TakesInput("entryList"))
            << "typed " << password.toStdString() << ", the input holds "
            << device_.TextOf("passwordInput").toStdString();
    }
}

TEST_F(UnlockedDevice, KeysTypedBeforeTheProgramHasStartedReachThePassword) {
    // Taken up by the next start, while the window shows only the logo.
    device_.typed_at_start = QString::fromStdString(*device_.Record().app_password);
    device_.Restart();
    device_.WaitUntil([&] { return device_.TakesInput("entryList") || device_.Message(); }, "the entry list");
    EXPECT_EQ(device_.Message(), std::nullopt);
}

// For a password "abcd" the keys are Backspace, a, #, Backspace, b, c, d, Delete. Applied in that
// order they leave "abcd", provided that the first Backspace and the last Delete have no effect.
TEST_F(UnlockedDevice, ABackspaceTypedBeforeThePasswordInputCorrectsWhatWasHeld) {
    const QString password = QString::fromStdString(*device_.Record().app_password);
    // A stray Backspace first, a slip taken back, and Delete at the end, which has nothing after it.
    const QString corrected = "\b" + password.left(1) + "#\b" + password.mid(1) + "\x7f";
    const std::map<std::string, std::function<void()>> routes{{"before the start",
                                                               [&] {
                                                                   device_.typed_at_start = corrected;
                                                                   device_.Restart();
                                                                   // Cleared so that no later start types it again.
                                                                   device_.typed_at_start.clear();
                                                               }},
                                                              {"during the splash", [&] {
                                                                   device_.SleepThroughInterval();
                                                                   device_.Answer(MessageId::AutoLocked);
                                                                   ASSERT_TRUE(device_.Shows("splash"));
                                                                   device_.Ui().Type(corrected);
                                                               }}};
    for (const auto& [name, type] : routes) {
        SCOPED_TRACE(name);
        type();
        device_.WaitUntil(
            [&] { return device_.TakesInput("entryList") || device_.TakesInput("passwordInput"); },
            "the sign-in");
        // Lets the sign-in finish if the input is still taking the password in.
        device_.Wait(1s);
        ASSERT_TRUE(device_.TakesInput("entryList"))
            << "the input holds " << device_.TextOf("passwordInput").toStdString();
    }
}

TEST_F(AutoLock, ClosesEveryLayerAndLeavesNoWayIn) {
    // Each opener starts from the entry list, to which Unlock returns at the end of a round. The
    // unlock dialog is reached by the settings button alone, without giving the proof that
    // OpenSettings would give.
    const std::map<std::string, std::function<void()>> layers{
        {"toast", [&] { device_.Click("rowField1", &device_.Row("bank")); }},
        {"editor", [&] { device_.OpenEditor("bank"); }},
        {"unlock dialog", [&] { device_.Click("settingsButton"); }},
        {"settings", [&] { OpenFromSettings({}); }},
        {"folder",
         [&] {
             OpenFromSettings({"settingsSyncTarget", "folderSettings"});
         }},
        {"app password",
         [&] {
             OpenFromSettings({"settingsSecurity", "securityPasswordOption"});
         }},
        {"picker", [&] { OpenFromSettings({"settingsCharacter"}); }}};
    for (const auto& [name, open] : layers) {
        SCOPED_TRACE(name);
        open();
        device_.SleepThroughInterval();
        device_.WaitUntil([&] { return device_.Message() == MessageId::AutoLocked; }, "the lock");
        // Looked at before the message is answered: the cover must already be up and every layer
        // below it closed.
        EXPECT_TRUE(device_.Shows("lockCover"));
        ExpectNothingOfTheVault();

        device_.Answer(MessageId::AutoLocked);
        device_.WaitFor("passwordInput");
        // Neither going back nor confirming an empty password may bring anything of the vault into
        // view.
        device_.Press(Qt::Key_Escape);
        device_.Press(Qt::Key_Return);
        device_.Wait(2s);
        ExpectNothingOfTheVault();
        device_.Unlock();
        EXPECT_THAT(device_.ListedTitles(), ElementsAre("bank"));
    }
}

TEST_F(AutoLock, TheClickThatWakesTheMachineMeetsTheCover) {
    // The place is noted while the row can still be found, for after the lock there is none.
    const QPoint password = device_.Ui().CentreOf(device_.Ui().Find("rowField1", &device_.Row("bank")));
    device_.SleepThroughInterval();
    // Sent straight to the window, since the device's Click would wait for the item to take input.
    // It is the first event after the sleep, so the lock has to come before the click reaches the
    // row, or the password would be copied.
    QTest::mouseClick(&device_->stage.Window(), Qt::LeftButton, {}, password);
    EXPECT_EQ(device_.Message(), MessageId::AutoLocked);
    device_.Wait(1s);
    EXPECT_THAT(device_.desktop.copied, testing::IsEmpty());
}

TEST_F(AutoLock, AnswersAnOpenQuestionWithItsWayBack) {
    device_.OpenEditor("bank");
    // Leaves the question whether to delete open. The lock must answer it with the choice that
    // keeps the entry, which the list and the file confirm below.
    device_.Click("deleteButton");
    device_.SleepThroughInterval();
    device_.Answer(MessageId::AutoLocked);
    EXPECT_FALSE(device_.Shows("entryEditor"));
    device_.Unlock();
    EXPECT_THAT(device_.ListedTitles(), ElementsAre("bank"));
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("bank"));
}

TEST_F(AutoLock, AnswersAMessageLeftOpenAfterTheSignInWithItsOnlyOption) {
    device_.LetItLock();
    {
        // The outage covers only the sign-in and ends with this block, while the message it caused
        // stays open.
        const FolderOutage outage(device_.DataFolder());
        device_.Unlock();
    }
    ASSERT_EQ(device_.Message(), MessageId::LocalFileFailed);
    device_.SleepThroughInterval();
    // The lock's message must take the place of the one left open, with nobody there to answer it.
    device_.WaitUntil([&] { return device_.Message() == MessageId::AutoLocked; }, "the lock");
    ExpectNothingOfTheVault();
}

TEST_F(AutoLock, WaitsForAnUploadThatTricklesNoLongerThanTheCloseDoes) {
    constexpr int kMultiStatus = 207;
    constexpr std::size_t kDropSize = 1100;
    ScriptedServer server(world_.authority.Issue());
    server.Reply(kMultiStatus);
    // Promises a body of 100,000,000 bytes but sends it in drops, so the upload neither fails nor
    // finishes within the test.
    server.ReplyTrickling("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n", kDropSize, 1);
    // Sets the account directly, because the test in the folder's panel would use up the scripted
    // replies.
    RemoteFolderCredentials(device_->sealer, device_->vault.state)
        .SetAccount({server.Url("/dav/"), "me", "pw"});
    device_.Record().SetSyncRemoteFolder(true);
    TypeNewTitle();

    // The first request takes the 207 reply, so the second is the one whose reply trickles.
    const auto upload_has_begun = [&] { return server.Requests().size() == 2; };
    device_.GetScheduler().WaitForThreadsUntil(upload_has_begun);
    device_.SleepThroughInterval();
    device_.Answer(MessageId::AutoLocked);
    // The lock saves first, on a worker, while time runs on: its patience for the upload begins only then.
    ASSERT_TRUE(device_.GetScheduler().WaitUntil([&] { return device_.Shows("busyTransferCaption"); }));
    ASSERT_TRUE(server.Drip(0));
    const Node& startup = device_.Ui().Find<Node>("startupScreen");
    // Looks one second before the patience ends, when the overlay must still be up, and again half
    // a second after it, when the sign-in must have taken over.
    device_.Wait(WindowCloseGuard::kUploadPatience - 1s);
    EXPECT_TRUE(device_.Shows("busyOverlay"));
    EXPECT_FALSE(startup.IsActive());
    device_.Wait(1500ms);
    EXPECT_TRUE(startup.IsActive());
    device_.WaitFor("passwordInput");
    // The upload that was given up is still owed, so it can be made up for later.
    EXPECT_TRUE(device_->vault.pending.IsUploadPending());
}

TEST_F(AutoLock, WaitsForASaveNoLongerThanTheCloseDoes) {
    TypeNewTitle();
    // Holds the turn that a save needs, so none can get through until it is given back. The
    // optional allows that in the middle of the test.
    std::optional<Task<AsyncMutex::Turn>> stall = device_->vault.local.HoldSaves();
    device_.SleepThroughInterval();
    device_.Answer(MessageId::AutoLocked);
    device_.Wait(WindowCloseGuard::kSavePatience - 1s);
    // One second before the patience ends nothing is reported yet. The next line waits for the
    // failure to be.
    EXPECT_EQ(device_.Message(), std::nullopt);
    device_.Answer(MessageId::LocalFileFailed);
    // Must come before the unlock, which can then save the title that was kept.
    stall.reset();
    device_.Unlock();
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));
}

TEST_F(AutoLock, SavesTheEditorWhetherItIsOpenOrSlidingOut) {
    TypeNewTitle();
    device_.LetItLock();
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));

    device_.Unlock();
    device_.OpenEditor("broker");
    device_.Fill("titleInput", "builder");
    // Starts the editor's way out, and the interval passes before that can run to its end. The
    // Shift key then wakes the device in the middle of it, and the new title must still be saved.
    device_.Press(Qt::Key_Escape);
    device_.SleepThroughInterval();
    device_.Press(Qt::Key_Shift);
    device_.Answer(MessageId::AutoLocked);
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("builder"));
}

TEST_F(AutoLock, SavesChangedSettingsButNotAPasswordThatIsBeingTyped) {
    OpenFromSettings({"settingsCharacter", "character1", "settingsBack", "settingsSecurity"});
    const int character = device_.Record().character_key;
    // Without this the test would prove nothing, as the change might have been saved before the
    // lock.
    ASSERT_NE(character, device_.OnDisk().settings.Current().character_key);
    device_.Click("securityPasswordOption");
    // The input is never confirmed, so the lock must drop it and keep the old password and lock
    // mode.
    device_.Fill("appPasswordInput", "half");
    device_.LetItLock();

    const AppRecord saved = device_.OnDisk().settings.Current();
    EXPECT_EQ(saved.character_key, character);
    EXPECT_EQ(saved.app_password, World::kAppPassword);
    EXPECT_EQ(saved.lock_mode, LockMode::AppPassword);
}

TEST_F(AutoLock, WhatCouldNotBeSavedOutlivesTheLockAndIsSavedOnEntering) {
    TypeNewTitle();
    {
        // The disk fails only while the vault locks. It works again by the time of the unlock,
        // which must find the title still in memory and write it.
        const FolderOutage outage(device_.DataFolder());
        device_.SleepThroughInterval();
        device_.Answer(MessageId::AutoLocked);
        device_.Answer(MessageId::LocalFileFailed);
    }
    device_.Unlock();
    EXPECT_THAT(device_.ListedTitles(), ElementsAre("broker"));
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));
}

TEST_F(ClosingTheWindow, SavesTheOpenEditorEvenUnderAMessageAndWhenAskedTwice) {
    TypeNewTitle();
    device_.Click("deleteButton");
    // Asks the window directly, as CloseWindow would wait for the outcome. It is still open
    // afterwards because the save is under way, and the second request comes in the meantime.
    device_->stage.Window().close();
    EXPECT_TRUE(device_.IsWindowOpen());
    device_.CloseWindow();
    EXPECT_FALSE(device_.IsWindowOpen());
    EXPECT_FALSE(device_->HasLostChanges());
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));
}

TEST_F(ClosingTheWindow, ReportsAFailedSaveFirstAndThenTriesAgain) {
    {
        const FolderOutage outage(device_.DataFolder());
        device_.RenameEntry("bank", "broker");
        // This failure comes from leaving the editor. Closing the window then tries the save again
        // and has to report a failure of its own.
        device_.Answer(MessageId::LocalFileFailed);
        device_.CloseWindow();
        EXPECT_EQ(device_.Message(), MessageId::LocalFileFailed);
        EXPECT_TRUE(device_.IsWindowOpen());
    }
    // The disk works again, so once this is answered the save succeeds and the window closes by
    // itself.
    device_.Answer(MessageId::LocalFileFailed);
    EXPECT_FALSE(device_.IsWindowOpen());
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));
}

TEST_F(ClosingTheWindow, IsNotPutOffForGoodByAFailingDiskOrASaveThatNeverEnds) {
    TypeNewTitle();
    {
        const FolderOutage outage(device_.DataFolder());
        device_.CloseWindow();
        // The first close stops at the report of the failed save. The second goes through, and the
        // app has to own up to the lost change.
        device_.CloseWindow();
        EXPECT_FALSE(device_.IsWindowOpen());
        EXPECT_TRUE(device_->HasLostChanges());
    }

    // The new title never reached the disk, so the restarted app still has the "bank" that
    // TypeNewTitle looks for.
    device_.Restart();
    device_.Unlock();
    TypeNewTitle();
    // Kept until the test ends, so this save can never finish. The window must close all the same,
    // with nobody answering a message.
    const Task<AsyncMutex::Turn> stall = device_->vault.local.HoldSaves();
    device_->CloseUnattended();
    device_.WaitUntil([&] { return !device_.IsWindowOpen(); }, "the window to close");
    EXPECT_TRUE(device_->HasLostChanges());
}

TEST_F(Crash, SoonAfterLeavingTheSettingsLosesNothing) {
    OpenFromSettings({"settingsCharacter", "character1", "settingsBack"});
    // Read before the restart, which replaces the record.
    const int character = device_.Record().character_key;
    device_.Press(Qt::Key_Escape);
    // Restart lets a write under way finish but starts none, so the save must have begun within
    // these 200 ms.
    device_.Wait(200ms);
    device_.Restart();
    EXPECT_EQ(device_.OnDisk().settings.Current().character_key, character);
}

TEST_F(Crash, SoonAfterLeavingTheEditorLosesNothing) {
    TypeNewTitle();
    device_.Press(Qt::Key_Escape);
    device_.Wait(200ms);
    device_.Restart();
    // Read from the file without signing in, so that no save made on entering can hide a loss.
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("broker"));
}

}  // namespace
}  // namespace keyfold
