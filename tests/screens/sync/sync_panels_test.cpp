/*
 * Drives the sync target panel, the folder settings panel and the upload runner behind the
 * indicator. Choosing a row starts a switch, which talks to a provider and ends in a moved
 * selection or a message. Fake providers log their calls and can hold or refuse them, which lets a
 * test look at the middle of a switch or count retries on the virtual clock. The folder's
 * connection test runs against an `ApachePeer` with an issued certificate. The panel and the
 * runner share state: uploads pause while the panel is open.
 */
#include <QRegularExpression>
#include <gmock/gmock.h>

#include "scene/text_field.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/message_dialog.h"
#include "screens/sync/auto_sync_runner.h"
#include "screens/sync/remote_folder_settings_panel.h"
#include "screens/sync/sync_mode_panel.h"
#include "tests/screens/sync/sync_screens_fixture.h"
#include "tests/sync/folder/apache_peer.h"
#include "tests/sync/switch/vault_picture.h"
#include "tests/vault/sample_entries.h"

namespace keyfold {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using enum SyncMode;

// Streams the text as UTF-8, so that a failed match shows what was really said.
MATCHER_P(Says, part, "") {
    *result_listener << arg.toStdString();
    return arg.contains(part);
}

class SyncPanelsTest : public SyncScreensFixture {
protected:
    SyncPanelsTest() {
        Load("Node { anchors.fill: parent\n" + kSyncPanels + kNotices + "}");
        ui_.Frames();
    }

    SyncModePanel& Panel() { return ui_.Find<SyncModePanel>("syncModePanel"); }
    RemoteFolderSettingsPanel& FolderPanel() { return ui_.Find<RemoteFolderSettingsPanel>("folderPanel"); }

    void Open(bool first_run = false) {
        // The callback closes the panel; the first-run test counts on the panel being closed once
        // `syncModeConfirm` is clicked.
        Panel().SetLocked(first_run, [this] { Panel().Close(); });
        Panel().Open();
        Settle();
    }

    /// The rows that show as chosen.
    std::vector<std::string> Chosen() {
        // Collects each lit row, in the order of this list, so that two rows lit at once, or none,
        // would fail a comparison with a single name.
        std::vector<std::string> chosen;
        for (const char* row : {"targetNone", "targetA", "targetB", "targetC", "targetFolder"}) {
            if (ui_.Find(row).property("toggle").value<QObject*>()->property("isOn").toBool())
                chosen.emplace_back(row);
        }
        return chosen;
    }

    void Enter(const RemoteFolderAccount& account) {
        for (const auto& [field, text] : {std::pair("folderUrl", account.url),
                                          {"folderUser", account.user},
                                          {"folderPassword", account.password}}) {
            Click(field);
            // Selects the old text so that typing replaces it. The fields may hold a stored
            // account or the previous attempt, and typing alone would add to that.
            ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
            ui_.Type(QString::fromStdString(text));
        }
    }

    RemoteFolderAccount Stored() { return switch_.Folder().GetAccount(); }
    // Counts attempts, refused ones included, because the fake logs the call whatever its outcome.
    std::ptrdiff_t Uploads() { return std::ranges::count(rig_.Fake(TargetA).calls, "upload " + CopyName()); }
};

TEST_F(SyncPanelsTest, TheSelectionMovesOnlyOnceTheSwitchHasSucceeded) {
    int merges = 0;
    Panel().SetAfterMerge([&] { ++merges; });
    (*rig_.Fake(TargetA).files)[CopyName()] = SealedCopy(rig_.sealer, rig_.Record(), SampleEntries(1));
    // Keeps the switch from finishing, so that the state in its middle can be examined.
    rig_.Fake(TargetA).Hold(Call::Upload);
    Open();
    const auto none_detail = [this] {
        return ui_.Find("targetNone").property("detailLabel").value<TextGraphic*>()->Text();
    };
    EXPECT_EQ(none_detail().toStdString(), "Keeps the vault on this device only.")
        << "nothing was synced to be deleted";

    Click("targetA");
    // Falls on the busy overlay while the first switch is held. It must be neither obeyed nor
    // queued, as the empty call list of target B confirms at the end.
    Click("targetB");
    EXPECT_TRUE(IsShown("busyOverlay"));
    EXPECT_THAT(Chosen(), ElementsAre("targetNone"));

    rig_.Fake(TargetA).Release();
    Settle();
    EXPECT_FALSE(IsShown("busyOverlay") || IsShown("message"));
    EXPECT_THAT(Chosen(), ElementsAre("targetA"));
    EXPECT_THAT(none_detail().toStdString(), testing::HasSubstr("synced copy is deleted"));
    // A copy was already waiting at the target, so the switch merged, and the callback ran once
    // for it.
    EXPECT_EQ(merges, 1);
    EXPECT_THAT(rig_.Fake(TargetB).calls, IsEmpty());
}

TEST_F(SyncPanelsTest, EachFailureHasItsMessage) {
    Open();
    const auto expect_refusal = [&](MessageId id) {
        Click("targetA");
        Answer(id);
        EXPECT_THAT(Chosen(), ElementsAre("targetNone"));
    };
    rig_.Fake(TargetA).failing = {Call::SignIn};
    expect_refusal(MessageId::TransferFailed);
    rig_.Fake(TargetA).failing.clear();
    {
        const FolderOutage outage(rig_.DataFolder());
        expect_refusal(MessageId::LocalFileFailed);
    }
    // `at` throws when there is no such file, so this step counts on a copy having been left at
    // the target by then.
    Bytes& copy = rig_.Fake(TargetA).files->at(CopyName());
    copy = SealedCopy(rig_.sealer, {.name = "other@example.org"}, {});
    expect_refusal(MessageId::ForeignAccount);
    // Properly sealed and given a valid checksum, so the outer checks pass and the damage comes to
    // light only when the content is unpacked.
    copy = rig_.sealer.Seal(AsBytes("no gzip")).value();
    VaultFormat::AppendChecksum(copy);
    expect_refusal(MessageId::RemoteCopyDamaged);
}

TEST_F(SyncPanelsTest, AProviderThatIsNotConfiguredCannotBeChosen) {
    Open();
    ScreenshotAllLooks("sync-targets");
    Click("targetC");
    // Calls the panel directly as well, since a row that ignores clicks would not prove that the
    // switch itself refuses.
    Panel().SwitchTo(TargetC);
    ui_.Advance(5s);
    EXPECT_FALSE(ui_.Find<MessageDialog>("message").IsOpen());
    EXPECT_THAT(rig_.Fake(TargetC).calls, IsEmpty());
    EXPECT_THAT(Chosen(), ElementsAre("targetNone"));
    EXPECT_FALSE(ui_.Find("targetC").TakesInput());
}

TEST_F(SyncPanelsTest, AMuchSmallerCopyIsMergedWithoutAQuestion) {
    // The remote copy below holds 3 sample entries that match ones in these 10, so the merge ends
    // with 10 and not 13. The difference in size must not raise a question.
    rig_.Entries() = SampleEntries(10);
    (*rig_.Fake(TargetA).files)[CopyName()] = SealedCopy(rig_.sealer, rig_.Record(), SampleEntries(3));
    Open();

    Click("targetA");
    Settle();

    EXPECT_FALSE(ui_.Find<MessageDialog>("message").IsOpen());
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(rig_.Entries().size(), 10);
    EXPECT_THAT(Chosen(), ElementsAre("targetA"));
}

TEST_F(SyncPanelsTest, TheFirstRunCanLeaveTheFolderPanelAndIsLeftByConfirming) {
    Open(/*first_run=*/true);
    ScreenshotAllLooks("sync-first-run");
    EXPECT_EQ(ui_.Find("targetB").property("title").toString().toStdString(), clouds_.b.display_name);
    EXPECT_THAT(ui_.Find("targetC").property("detail").toString(), Says("Not configured"));

    // No account is stored yet, so choosing the folder opens its settings instead of starting a
    // switch.
    Click("targetFolder");
    ScreenshotAllLooks("folder-empty");
    Click("folderBack");
    EXPECT_FALSE(IsShown("folderPanel"));
    Click("folderSettings");
    ui_.PressKey(Qt::Key_Escape);
    Settle();
    // Leaving by the button or by Escape with nothing typed must not mark the record as changed.
    EXPECT_FALSE(IsShown("folderPanel") || rig_.Record().dirty);

    const Task<> hidden = Panel().Hidden();
    // Ten idle seconds may cost about one frame a second. An animation left running would draw
    // many times that.
    EXPECT_LE(ui_.CountFramesOver(10s), 11);
    Click("syncModeConfirm");
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(hidden.IsDone());
}

TEST_F(SyncPanelsTest, AFolderIsJoinedOnceItsTestHasPassed) {
    ApachePeer apache(authority_.Issue());
    const RemoteFolderAccount account = apache.Account();
    Open();
    Click("targetFolder");

    // The reasons come from different stages: an address that cannot be parsed, one without
    // encryption, and a server that answers but rejects the password. After each of them the
    // stored account must still be empty.
    const std::vector<std::pair<RemoteFolderAccount, QString>> refused{
        {{"nonsense", "me", "secret"}, "not a valid address"},
        {{"http://127.0.0.1/dav", "me", "secret"}, "https://"},
        {{account.url, account.user, "wrong"}, "401"},
    };
    for (const auto& [entered, reason] : refused) {
        Enter(entered);
        Click("folderTest");
        EXPECT_THAT(Answer(MessageId::ConnectionFailed), Says(reason));
        EXPECT_EQ(Stored(), RemoteFolderAccount());
    }
    // Its certificate comes from an authority that is not trusted, so the message has to point to
    // the certificate and to where a CA file is configured.
    const ApachePeer stranger(authority_.IssueUntrusted());
    Enter(stranger.Account());
    Click("folderTest");
    const QString said = Answer(MessageId::ConnectionFailed);
    EXPECT_THAT(said, AllOf(Says("certificate"), Says("caFile"), Says("config.json")));
    EXPECT_THAT(said, Not(Says("password"))) << "the credentials are not to blame";

    // The spaces around the address and after the user name must be gone from the stored account,
    // which is compared with the plain one below.
    Enter({" " + account.url + " ", account.user + " ", account.password});
    auto& password = ui_.Find<TextField>("folderPassword");
    EXPECT_TRUE(password.IsMasked());
    Click("folderPasswordReveal");
    EXPECT_FALSE(password.IsMasked());
    ScreenshotAllLooks("folder-password-shown");
    Click("folderPasswordReveal");
    EXPECT_TRUE(password.IsMasked());
    ui_.Click(password);
    // Return in the password field starts the same test as the button. Passing it also switches to
    // the folder: the row is chosen, one file lies there and the password field is emptied.
    ui_.PressKey(Qt::Key_Return);
    Answer(MessageId::ConnectionSucceeded);

    EXPECT_EQ(Stored(), account);
    EXPECT_THAT(Chosen(), ElementsAre("targetFolder"));
    EXPECT_THAT(*rig_.Fake(TargetFolder).files, SizeIs(1));
    EXPECT_EQ(TextOf("folderPassword"), "");
}

TEST_F(SyncPanelsTest, ALongPasswordStopsShortOfItsShowControlShownOrHidden) {
    /// In canvas units.
    constexpr qreal kRoomBeforeAButton = 8;
    Open();
    Click("targetFolder");
    // Sixty of the widest letters overflow the field, which is the case where text could run under
    // the button.
    Enter({"https://files.example.org/dav", "me", std::string(60, 'W')});
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        const auto& field = ui_.Find<QQuickItem>("folderPassword");
        // Both rectangles are taken relative to the field's parent, as their edges could not be
        // compared otherwise.
        const QRectF text = ui_.RectOf(field, field.parentItem());
        const QRectF button = ui_.RectOf(ui_.Find<QQuickItem>("folderPasswordReveal"), field.parentItem());
        EXPECT_LE(text.right() + kRoomBeforeAButton, button.left());
        ScreenshotAllLooks(shown ? "folder-long-password-shown" : "folder-long-password");
        // Prepares the next pass: the first one measures the masked text, and this click reveals
        // it for the second.
        Click("folderPasswordReveal");
    }
}

TEST_F(SyncPanelsTest, ANewAddressForTheActiveFolderIsASwitchAndANewPasswordIsNot) {
    const RemoteFolderAccount account{"https://files.example.org/" + std::string(90, 'w') + "/dav", "me",
                                      "old"};
    // With an account stored beforehand, the click on the row switches at once instead of opening
    // the folder settings.
    switch_.StoreFolderAccount(account);
    Open();
    Click("targetFolder");
    ScreenshotAllLooks("sync-folder");
    FakeSyncProvider& folder = rig_.Fake(TargetFolder);
    const auto change = [&](const RemoteFolderAccount& entered) {
        // Forgets earlier calls, so that the checks see what this one change caused.
        folder.calls.clear();
        Click("folderSettings");
        Enter(entered);
        // Closing the panel is what commits the typed values here; no test button is clicked.
        Panel().Close();
        Settle();
    };

    // The address and user are unchanged, so the provider is not called and no upload falls due.
    // The password still reaches the disk, in protected form.
    change({account.url, "me", "new"});
    EXPECT_THAT(folder.calls, IsEmpty());
    EXPECT_FALSE(rig_->pending.IsUploadPending());
    EXPECT_EQ(switch_.Folder().Unprotect(rig_.OnDisk().settings.Current().remote_folder_password), "new");

    // The new address cannot be read, so the move is refused: the message names both addresses,
    // and the old one stays in force.
    folder.failing = {Call::Download};
    change({"https://elsewhere", "me", "new"});
    const QString told = Answer(MessageId::FolderNotMoved);
    EXPECT_TRUE(told.contains("https://elsewhere") && told.contains(QString::fromStdString(account.url)))
        << told.toStdString();
    EXPECT_EQ(Stored().url, account.url);

    folder.failing.clear();
    // The same address with another user is a switch too. The calls show the remote copy being
    // read twice before it is written.
    change({account.url, "you", "new"});
    EXPECT_EQ(Stored().user, "you");
    EXPECT_THAT(folder.calls, ElementsAre("sign in interactively", "download " + CopyName(), "sign in",
                                          "download " + CopyName(), "sign in", "upload " + CopyName()));
}

TEST_F(SyncPanelsTest, TheLockKeepsTypedValuesClosesBothPanelsAndLiftsThePause) {
    Open();
    Click("folderSettings");
    Enter({"https://example.org/dav", "me", "secret"});
    ScreenshotAllLooks("folder-filled");

    // True, because no switch is running and the values can be stored right away; the next test
    // shows the other case.
    EXPECT_TRUE(FolderPanel().CommitPendingInput());
    const Task<> hidden = Panel().Hidden();
    Panel().CloseForLock();
    // Frames are enough, without settling: a lock must not wait for a fade before `Hidden`
    // completes.
    ui_.Frames();
    EXPECT_TRUE(hidden.IsDone());

    EXPECT_EQ(Stored().password, "secret");
    EXPECT_FALSE(Panel().IsOpen() || FolderPanel().IsOpen());
    EXPECT_EQ(TextOf("folderPassword"), "");
    EXPECT_FALSE(ui_.Find<AutoSyncRunner>("autoSyncRunner").IsPaused());
}

TEST_F(SyncPanelsTest, ValuesThatTheLockCommitsDuringASwitchAreAppliedAtItsEnd) {
    switch_.StoreFolderAccount({"https://example.org/dav", "me", "old"});
    rig_.Fake(TargetA).Hold(Call::Upload);
    Open();
    Click("targetA");
    ASSERT_TRUE(switch_.IsRunning());
    // Fills the fields without going through the screen, which the busy overlay covers during the
    // switch.
    FolderPanel().LoadFields();
    ui_.Find<TextField>("folderPassword").SetText("new");
    // False means that the values cannot be applied yet. They have to outlast the closing of the
    // panel and be stored once the switch ends.
    EXPECT_FALSE(FolderPanel().CommitPendingInput());
    Panel().CloseForLock();

    rig_.Fake(TargetA).Release();
    Settle();
    // The check below reads the disk, so the saves have to be finished first.
    rig_.Await(rig_->local.WaitForSaves());
    EXPECT_FALSE(switch_.IsRunning());
    EXPECT_EQ(Stored().password, "new");
    EXPECT_EQ(switch_.Folder().Unprotect(rig_.OnDisk().settings.Current().remote_folder_password), "new");
    EXPECT_TRUE(rig_.OnDisk().settings.Current().sync_provider_a);
}

TEST_F(SyncPanelsTest, TheRunnerUploadsASaveUnlessThePanelIsOpen) {
    rig_.Record().sync_provider_a = true;
    Open();
    rig_.Save();
    // Far longer than the runner needs, so zero uploads here means that the open panel holds it
    // back.
    ui_.Advance(1min);
    EXPECT_EQ(Uploads(), 0);

    Panel().Close();
    // The save made during the pause is not lost: it goes out within a second of closing, and just
    // once.
    ui_.Advance(1s);
    EXPECT_EQ(Uploads(), 1);
    ui_.Advance(1min);
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(SyncPanelsTest, TheRunnerRetriesEverMoreSlowlyAndStartsOverAfterASuccess) {
    rig_.Record().sync_provider_a = true;
    const auto time_to_next_upload = [&] {
        const Duration start = scheduler_.Now();
        const auto before = Uploads();
        // Stops at the very moment of the next attempt, so the difference in virtual time is the
        // exact wait between two tries.
        EXPECT_TRUE(scheduler_.AdvanceUntil([&] { return Uploads() > before; }, 2min));
        return scheduler_.Now() - start;
    };
    // The wait doubles from 1 s to 32 s and is then capped at 60 s, where doubling would give 64
    // s. The second round expects 1 s again, because the success at the end of the first must
    // reset it.
    for (const std::vector<Duration>& waits :
         {std::vector<Duration>{1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s}, {1s}}) {
        rig_.Fake(TargetA).failing = {Call::Upload};
        rig_.AddEntry("owed");
        rig_.Save();
        EXPECT_LE(time_to_next_upload(), 2s);
        for (const Duration wait : waits)
            EXPECT_EQ(time_to_next_upload(), wait);
        EXPECT_TRUE(IsShown("syncIndicator"));
        // Retries in the background show the indicator and must not block the screen.
        EXPECT_FALSE(IsShown("busyOverlay"));

        // The clock stopped as soon as the call was logged. That attempt has to end as a failure
        // before the fake is mended, or it might still succeed.
        scheduler_.Settle();
        rig_.Fake(TargetA).failing.clear();
        time_to_next_upload();
        // It says that the upload went through, and then goes.
        ui_.Advance(3s);
        Settle();
        EXPECT_FALSE(IsShown("syncIndicator") || rig_->pending.IsUploadPending());
    }
}

TEST_F(SyncPanelsTest, UploadsHeldBackForGoodAreNeverCalledSynced) {
    rig_.Record().sync_provider_a = true;
    AppRecord theirs = rig_.Record();
    // The same account with another vault id: a copy that an upload must not overwrite, so the
    // runner holds back for good.
    theirs.vault_id = "another vault";
    (*rig_.Fake(TargetA).files)[CopyName()] = SealedCopy(rig_.sealer, theirs, SampleEntries(1));
    rig_.AddEntry("owed");
    rig_.Save();
    EXPECT_TRUE(scheduler_.AdvanceUntil([&] { return TextOf("syncIndicatorCaption").contains("not sent"); }));
    ui_.Advance(2min);
    EXPECT_THAT(rig_.Fake(TargetA).calls, testing::Not(testing::Contains(testing::StartsWith("upload"))));

    // As a sign-out leaves it.
    rig_->pending.Forget();
    bool said_synced = false;
    // The condition never holds, so the full 5 s pass while the caption is sampled along the way.
    // The result carries no information and is dropped.
    std::ignore = scheduler_.AdvanceUntil(
        [&] {
            said_synced = said_synced || TextOf("syncIndicatorCaption").contains("Synced");
            return false;
        },
        5s);
    EXPECT_FALSE(said_synced);
}

TEST_F(SyncPanelsTest, ThePointerOnTheIndicatorLearnsWhatItWaitsFor) {
    rig_.Record().sync_provider_a = true;
    const Node& hint = ui_.Find("syncIndicatorHint");
    // An upload that does not return keeps the hint at "Uploading" for as long as the test looks.
    rig_.Fake(TargetA).Hold(Call::Upload);
    rig_.Save();
    ui_.Advance(2s);
    ASSERT_TRUE(IsShown("syncIndicator"));
    EXPECT_FALSE(hint.IsActiveInHierarchy());
    ui_.MoveTo(ui_.CentreOf(ui_.Find("syncIndicatorSign")));
    Settle();
    EXPECT_TRUE(hint.IsActiveInHierarchy());
    EXPECT_THAT(TextOf("syncIndicatorHintText"), Says("Uploading"));
    EXPECT_THAT(TextOf("syncIndicatorCaption"), Says("Syncing"));
    ui_.Screenshot("sync-indicator");

    rig_.Fake(TargetA).failing = {Call::Upload};
    rig_.Fake(TargetA).Release();
    // The waits are 1, 2, 4 and 8 s, so "8 s" appears after the fourth refusal. Three seconds
    // later the countdown must read 5 s.
    EXPECT_TRUE(
        scheduler_.AdvanceUntil([&] { return TextOf("syncIndicatorHintText").contains("8 s"); }, 1min));
    ui_.Advance(3s);
    EXPECT_THAT(TextOf("syncIndicatorHintText"), Says("5 s"));
    // Not "Syncing" while nothing gets through, and the reason is there to read.
    EXPECT_THAT(TextOf("syncIndicatorCaption"), Says("Changes not sent"));
    EXPECT_THAT(TextOf("syncIndicatorHintText"), Says("refused the request (HTTP 503)"));
    // The countdown says it anew every second, in the language of the moment.
    ScreenshotAllLooks("sync-indicator-retrying", [&] { ui_.Advance(1s); });

    rig_.Fake(TargetA).failing.clear();
    EXPECT_TRUE(
        scheduler_.AdvanceUntil([&] { return TextOf("syncIndicatorCaption").contains("Synced"); }, 1min));
    EXPECT_THAT(TextOf("syncIndicatorHintText"), Says("reached the sync target"));
    ui_.Screenshot("sync-indicator-synced");
    // A point away from the sign, so the hint has to go as the pointer leaves.
    ui_.MoveTo({10, 700});
    Settle();
    EXPECT_FALSE(hint.IsActiveInHierarchy());
}

}  // namespace
}  // namespace keyfold
