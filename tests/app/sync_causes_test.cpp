/*
 * Checks how a sync that cannot finish is explained to the user and in the log, and that the copy
 * at the target is not harmed by it. The device reaches the folder server through front_, so a
 * fault can be made at the server itself or scripted as a reply in front of it. Tests remember the
 * length of the log and look at what was added after it. Those that need a read with a validator
 * call KeepOpen, AgeCopy and LetAReadPass in that order.
 */
#include <gmock/gmock.h>

#include "screens/sync/auto_sync_runner.h"
#include "screens/texts.h"
#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// One device on a real folder, reached through a stand-in that passes every request on but those that a
/// test makes fail.
class SyncCauses : public testing::Test {
protected:
    SyncCauses() {
        targets_.FirstRun(device_, targets_.FrontAccount());
        device_.AddEntry("bank");
        device_.WaitForUpload();
    }

    [[nodiscard]] std::string Caption() const { return device_.TextOf("syncIndicatorCaption").toStdString(); }
    [[nodiscard]] std::string Hint() const { return device_.TextOf("syncIndicatorHintText").toStdString(); }
    [[nodiscard]] std::string Log() { return ReadText(device_->vault.log.Path()); }
    [[nodiscard]] std::string CopyPath() const {
        return "/" + std::string(ApachePeer::kFolder) + "/KeyfoldVault/" + targets_.copy_name;
    }
    /// The background read that follows the interval.
    void LetAReadPass() { device_.Wait(AutoSyncRunner::kReadInterval + 2s); }
    /// Reads in the background take longer than the vault stays open by default.
    void KeepOpen() { device_.LockAfterAnHour(); }
    /// Until the copy has stayed the same for a second, the server gives it only a weak validator.
    void AgeCopy() {
        // Set by the file system's clock and not by world_.clock, because the server judges the
        // age of a file by real time. Dating it back a minute saves a real wait.
        std::filesystem::last_write_time(server_.VaultFolder() / targets_.copy_name,
                                         std::filesystem::file_time_type::clock::now() - 1min);
    }

    /// The device's copy as another account would have left it under this account's name, with an entry of
    /// its own.
    [[nodiscard]] Bytes CopyOfAnotherAccount() {
        // Built from the present copy, so the vault id stays the same and the account name is what
        // differs. With a new vault id it would be a foreign vault instead, which signs the device
        // out.
        VaultStores copy =
            VaultFormat::Load(server_.Read(targets_.copy_name).value(), device_->sealer).stores.value();
        copy.settings.Current().name = "someone.else@example.org";
        copy.entries.entries.push_back(std::make_shared<Entry>(Entry{.id = "theirs", .title = "theirs"}));
        return VaultFormat::BuildSaveBlob(std::move(copy), device_->sealer).blob;
    }
    /// With the pointer on the chip, in both languages and both themes.
    void ExpectTheChipToSayTheCopyIsAnotherAccounts(const QString& screenshot) {
        struct Said {
            Language language;
            std::string caption;
            std::string cause;
        };
        StageDriver& ui = device_.Ui();
        ui.MoveTo(ui.CentreOf(ui.Find("syncIndicatorSign")));
        for (const Said& said : {Said{Language::English, "Changes not sent", "another e-mail address"},
                                 Said{Language::Japanese, "未送信の変更あり", "別のメールアドレス"}}) {
            device_->presentation.language_switch.SetLanguage(said.language);
            // The hint is said anew each second, in the language of the moment.
            device_.Wait(1s);
            EXPECT_EQ(Caption(), said.caption);
            EXPECT_THAT(Hint(), HasSubstr(said.cause));
            // The fragment above pins the wording in each language; this check makes sure that the
            // whole translated cause is in the hint.
            EXPECT_THAT(
                Hint(),
                HasSubstr(
                    device_->presentation.localization.Translate(Texts::kCauseOtherAccount).toStdString()));
            const QString language = said.language == Language::English ? "-en" : "-ja";
            for (const bool dark : {true, false}) {
                device_->presentation.theme.SetDark(dark);
                device_->presentation.theme.ApplyAll();
                // Gives four pictures a call, with names that end in -en-dark, -en-light, -ja-dark
                // and -ja-light.
                ui.Screenshot(screenshot + language + (dark ? "-dark" : "-light"));
            }
        }
        // Back to English, because a caller compares the English caption again afterwards.
        device_->presentation.language_switch.SetLanguage(Language::English);
        ui.MoveTo({10, 700});
    }

    World world_;
    // Declared before server_ and front_, which refer to parts of it.
    Targets targets_{world_, {SyncMode::TargetFolder}};
    ApachePeer& server_ = targets_.Folder();
    ScriptedServer& front_ = targets_.Front();
    Device device_{world_};
};

TEST_F(SyncCauses, TheChipAndTheMessageAtUnlockNameWhatWentWrongAndNothingSeemsToUploadMeanwhile) {
    // One way for the sync to fail. What begin breaks, end has to restore, since the next fault
    // starts on the same server and device.
    struct Fault {
        std::string kind;
        std::function<void()> begin;
        std::function<void()> end;
        /// What the user is told.
        std::string said;
        /// What the log says.
        std::string logged;
    };
    // Each of these methods gets the 500, so the fault is met whichever request the device sends
    // first.
    const std::vector<std::string> methods = {"PROPFIND", "GET", "PUT"};
    const std::vector<Fault> faults = {
        {"stopped", [&] { server_.Stop(); }, [&] { server_.Start(); }, "cannot be reached",
         "the target was not reached"},
        {"500",
         [&] {
             for (const std::string& method : methods)
                 front_.ReplyToEvery(method, 500);
         },
         [&] {
             for (const std::string& method : methods)
                 front_.StopReplyingToEvery(method);
         },
         "refused the request (HTTP 500)", "the server refused it with HTTP 500"},
        {"401", [&] { server_.SetUser(ApachePeer::kUser, "another password"); },
         [&] { server_.SetUser(ApachePeer::kUser, ApachePeer::kPassword); }, "refused the sign-in",
         "the sign-in was refused with HTTP 401"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.kind);
        // Limits the log checks to this fault, so that lines from an earlier one can neither
        // satisfy nor fail them.
        const std::size_t logged_before = Log().size();
        fault.begin();
        device_.AddEntry(QString::fromStdString("offline " + fault.kind));
        device_.WaitUntil([&] { return Caption() == "Changes not sent"; }, "the held chip");
        EXPECT_THAT(Hint(), HasSubstr(fault.said));

        device_.LetItLock();
        device_.Unlock();
        // Checked but not answered yet: the message has to stay open during the loop below.
        ASSERT_EQ(device_.Message(), MessageId::StartupSyncFailed);
        EXPECT_THAT(device_.TextOf("messageText").toStdString(), HasSubstr(fault.said));
        // Longer than the slowest retry, each of which waits for the message to be answered.
        for (int second = 0; second < 70; ++second) {
            // Goes in steps of a second, so that a caption that changes briefly between two
            // retries is caught. One long wait would show just the last state.
            device_.Wait(1s);
            ASSERT_NE(Caption(), "Syncing") << second << " s";
            ASSERT_THAT(Hint(), Not(HasSubstr("Uploading"))) << second << " s";
        }
        EXPECT_THAT(Hint(), HasSubstr(fault.said));
        device_.Answer(MessageId::StartupSyncFailed);
        device_.WaitFor("entryList");

        const std::string logged = Log().substr(logged_before);
        EXPECT_THAT(logged, HasSubstr(fault.logged));
        EXPECT_THAT(logged, Not(HasSubstr("could not be reached")));
        // Of the three faults, the 401 alone concerns the sign-in, so the log must not blame it
        // for the others.
        if (fault.kind != "401")
            EXPECT_THAT(logged, Not(HasSubstr("sign-in")));
        fault.end();
        // The entry made during this fault has to arrive before the next fault begins, or two
        // faults would share one held upload.
        device_.WaitForUpload();
    }
    EXPECT_THAT(targets_.TitlesAt(SyncMode::TargetFolder),
                testing::ElementsAre("bank", "offline 401", "offline 500", "offline stopped"));
}

TEST_F(SyncCauses, ACopyThatDoesNotOpenIsNamedByWhatFailedInIt) {
    const Bytes copy = server_.Read(targets_.copy_name).value();
    // One copy was never a vault; the other is the first half of the real one, so 1000 bytes would
    // become 500.
    for (const Bytes& unusable :
         {ToBytes("not a vault"), Bytes(copy.begin(), copy.begin() + copy.size() / 2)}) {
        device_.LetItLock();
        server_.Write(targets_.copy_name, unusable);
        // The download that began with the lock is too old by then, and is repeated.
        device_.Wait(1min);
        device_.Unlock();
        const std::string text = device_.Answer(MessageId::RemoteCopyUnusable).toStdString();
        // Loading the same bytes here gives the status that the message has to name, so the test
        // does not fix which check rejects which copy.
        const VaultStatus failed = VaultFormat::Load(unusable, device_->sealer).status;
        // The bytes did arrive, so the reason must lie in the content and not in the download.
        EXPECT_NE(failed, VaultStatus::DownloadFailed);
        EXPECT_THAT(text, EndsWith("(" + std::string(NameOf(failed)) + ")"));
        device_.WaitFor("entryList");
        // The good copy goes back before the next round locks the device and starts another
        // download.
        server_.Write(targets_.copy_name, copy);
    }
}

TEST_F(SyncCauses, AnUploadThatCannotBeBuiltIsNotTakenForATargetOutOfReach) {
    // A password of 70,000 characters cannot be serialized, so the upload fails before there is
    // anything to send.
    device_.Record().app_password = std::string(70'000, 'a');
    // Marked as owed by hand, since no entry has been edited that would raise an upload.
    device_->vault.pending.SetPendingUpload(true);
    device_.WaitUntil([&] { return Caption() == "Changes not sent"; }, "the held chip");
    EXPECT_THAT(Hint(), HasSubstr("could not be prepared"));
    EXPECT_THAT(Hint(), Not(HasSubstr("cannot be reached")));
    EXPECT_THAT(Log(), HasSubstr("Upload not built: SerializeFailed"));
}

TEST_F(SyncCauses, AnotherAccountsCopyUnderThisNameIsLeftAsItWasAndTheChipSaysWhy) {
    const Bytes theirs = CopyOfAnotherAccount();
    server_.Write(targets_.copy_name, theirs);
    const std::size_t logged_before = Log().size();

    device_.AddEntry("mine");
    device_.WaitUntil([&] { return Caption() == "Changes not sent"; }, "the held chip");
    ExpectTheChipToSayTheCopyIsAnotherAccounts("sync-indicator-another-account");
    // Past several retries and background reads.
    device_.Wait(3min);
    EXPECT_EQ(Caption(), "Changes not sent");
    // Compared by bytes, so a rewrite that kept the other account's entries would be noticed too.
    EXPECT_EQ(server_.Read(targets_.copy_name), theirs);
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("bank", "mine"));
    EXPECT_THAT(Log().substr(logged_before),
                HasSubstr("The remote copy belongs to another account; nothing is uploaded"));
}

TEST_F(SyncCauses, AnUnlockThatFindsAnotherAccountsCopyUnderThisNameHoldsTheUploadsAndSaysWhyFromTheStart) {
    // A read has shown that the copy holds all, so nothing is owed when the unlock comes.
    KeepOpen();
    AgeCopy();
    LetAReadPass();
    // With an upload still owed, the standstill below could come from that upload instead of from
    // the unlock's own read.
    ASSERT_FALSE(device_->vault.pending.Owed().owed);
    const Bytes theirs = CopyOfAnotherAccount();
    server_.Write(targets_.copy_name, theirs);
    const std::size_t logged_before = Log().size();

    device_.Restart();
    device_.Unlock();
    device_.WaitFor("entryList");
    // The unlock opens no message for this case; the standstill is known at once and the chip
    // tells the user.
    EXPECT_EQ(device_.Message(), std::nullopt);
    EXPECT_EQ(device_->vault.pending.Standstill(), SyncCause{.kind = SyncCause::Kind::OtherAccount});
    device_.WaitUntil([&] { return Caption() == "Changes not sent"; }, "the held chip");
    ExpectTheChipToSayTheCopyIsAnotherAccounts("sync-indicator-another-account-at-unlock");

    device_.AddEntry("mine");
    device_.Wait(3min);
    // Locking is one more occasion on which the device could write, after three minutes of retries
    // and reads.
    device_.LetItLock();
    EXPECT_EQ(server_.Read(targets_.copy_name), theirs);
    EXPECT_THAT(device_.SavedTitles(), ElementsAre("bank", "mine"));
    EXPECT_THAT(Log().substr(logged_before),
                HasSubstr("The remote copy belongs to another account; nothing is uploaded"));
}

TEST_F(SyncCauses, AReadLedElsewhereWithinTheServerGetsTheCopyItself) {
    KeepOpen();
    AgeCopy();
    LetAReadPass();
    // Without a remembered validator the header checked at the end would be missing anyway, and
    // the test would prove nothing.
    ASSERT_FALSE(device_->vault.pending.MergedEtag().empty());
    const std::size_t logged_before = Log().size();

    // The replies are used up in order: one request passes through, and the next is sent on to the
    // path of the same copy. A 307 keeps the method, so a GET remains a GET.
    front_.PassOn();
    front_.Redirect(307, CopyPath());
    device_.AddEntry("after the redirect");
    device_.WaitForUpload();
    EXPECT_THAT(Log().substr(logged_before), Not(HasSubstr("Reading the copy failed")));
    // With the validator, the server could answer 304 and send no content.
    EXPECT_FALSE(front_.Requests().back().headers.contains("if-none-match"));
}

TEST_F(SyncCauses, AReadThatFailsForgetsItsValidator) {
    KeepOpen();
    AgeCopy();
    LetAReadPass();
    ASSERT_FALSE(device_->vault.pending.MergedEtag().empty());
    // The first request of the read passes, so that the 500 meets the GET. The two assertions
    // after the read confirm that it was the GET that carried the validator.
    front_.PassOn();
    front_.Reply(500);
    LetAReadPass();
    ASSERT_EQ(front_.Requests().back().method, "GET");
    ASSERT_TRUE(front_.Requests().back().headers.contains("if-none-match"));

    LetAReadPass();
    const ScriptedServer::Request read = front_.Requests().back();
    EXPECT_EQ(read.method, "GET");
    // An unconditional GET brings the whole copy again, where a 304 would leave the device without
    // the content that it failed to read.
    EXPECT_FALSE(read.headers.contains("if-none-match"));
}

}  // namespace
}  // namespace keyfold
