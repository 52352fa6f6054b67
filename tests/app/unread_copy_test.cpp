#include <set>

#include <QUrl>
#include <gmock/gmock.h>

#include "tests/app/device.h"
#include "tests/support/scripted_server.h"
#include "tests/sync/folder/apache_peer.h"
#include "vault/format/vault_format.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using Then = ScriptedServer::Then;

/// What a folder's server answers to a probe that finds it.
constexpr int kMultiStatus = 207;

/// Two devices on one folder. The second reaches it through a stand-in that passes every request on, but for
/// those that a test makes fail.
class UnreadCopy : public testing::Test {
protected:
    UnreadCopy() {
        front_.PassOnTo(QUrl(QString::fromStdString(server_.Account().url)).port());
        Join(other_, server_.Account());
        other_.AddEntry("theirs");
        other_.WaitForUpload();

        RemoteFolderAccount through_front = server_.Account();
        through_front.url = front_.Url("/") + ApachePeer::kFolder;
        Join(device_, through_front);
        device_.AddEntry("mine");
        device_.WaitForUpload();
        copy_name_ = VaultNames::GetDataFileName(&device_.Record());
    }

    static void Join(Device& device, const RemoteFolderAccount& account) {
        device.BeginFirstRun();
        device.ChooseLockMode(LockMode::AppPassword);
        device.EnterFolder(account);
        device.Answer(MessageId::ConnectionSucceeded);
        device.Click("syncModeConfirm");
        device.WaitFor("entryList");
    }

    /// It has slept through its idle interval while the other was used.
    void UnlockOther() {
        other_.LetItLock();
        other_.Unlock();
        if (other_.Message())
            other_.Answer(MessageId::RemoteMerged);
        other_.WaitFor("entryList");
    }

    [[nodiscard]] Titles TitlesInCopy() {
        return SortedTitlesOf(VaultFormat::Load(server_.Read(copy_name_).value(), device_->sealer)
                                  .stores.value()
                                  .entries.entries);
    }

    World world_;
    ApachePeer server_{world_.authority.Issue()};
    ScriptedServer front_{world_.authority.Issue()};
    ScriptedServer elsewhere_{world_.authority.Issue()};
    Device other_{world_};
    Device device_{world_};
    std::string copy_name_;
};

TEST_F(UnreadCopy, AnEditAfterAFailedDownloadIsUploadedOnlyOnceTheCopyIsMerged) {
    struct Failure {
        std::string kind;
        std::function<void()> script;
        /// Time must pass while a thread waits for the server, once the download has reached it.
        bool stalls = false;
    };
    const std::string endless_line(1 << 16, 'x');
    const std::vector<Failure> failures = {
        {"500", [&] { front_.Reply(500); }},
        {"503", [&] { front_.Reply(503); }},
        {"401", [&] { front_.Reply(401); }},
        {"410", [&] { front_.Reply(410); }},
        {"page", [&] { front_.Reply(200, "<html><body>Please sign in</body></html>"); }},
        {"empty", [&] { front_.Reply(200); }},
        {"204", [&] { front_.Reply(204); }},
        {"cut",
         [&] { front_.ReplyRaw("HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\ntoo short", Then::HangUp); }},
        {"endless",
         [&] {
             front_.ReplyRaw("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n" + endless_line + "\n",
                             Then::RepeatLastLine);
         }},
        {"stall", [&] { front_.ReplyRaw({}, Then::Stall); }, /*stalls=*/true},
        {"elsewhere",
         [&] {
             front_.Redirect(302, elsewhere_.Url("/" + copy_name_));
             elsewhere_.Reply(HttpStatus::kUnauthorized);
         }},
        {"http", [&] { front_.Redirect(302, "http://127.0.0.1:1/" + copy_name_); }},
        // The server says nothing of the file that was asked for, only of the address that it sent the
        // request on to.
        {"moved",
         [&] { front_.Redirect(301, "/moved/" + std::string(ApachePeer::kFolder) + "/" + copy_name_); }},
    };

    std::vector<std::string> theirs;
    std::string mine = "mine";
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.kind);
        theirs.push_back("theirs " + failure.kind);
        UnlockOther();
        other_.AddEntry(QString::fromStdString(theirs.back()));
        other_.WaitForUpload();

        device_.LetItLock();
        device_.Wait(1min);
        front_.Reply(kMultiStatus);
        failure.script();
        // The probe, and then the download that meets the failure.
        const std::size_t before = front_.Requests().size();
        const auto download_has_begun = [&] { return front_.Requests().size() > before + 1; };
        if (failure.stalls)
            device_.GetScheduler().WaitForThreadsUntil(download_has_begun);
        device_.Unlock();
        // Bytes that came and do not open are no matter of the connection, and are told apart.
        const std::set<std::string> arrived = {"page", "empty", "204"};
        device_.Answer(arrived.contains(failure.kind) ? MessageId::RemoteCopyUnusable
                                                      : MessageId::StartupSyncFailed);
        device_.GetScheduler().SetWaitsForThreads(true);
        ASSERT_TRUE(download_has_begun());
        ASSERT_EQ(front_.Requests()[before + 1].method, "GET");
        device_.WaitFor("entryList");

        device_.RenameEntry(QString::fromStdString(mine), QString::fromStdString(mine + "+"));
        mine += "+";
        device_.WaitForUpload();
        EXPECT_THAT(TitlesInCopy(), Contains(mine));
        ASSERT_THAT(TitlesInCopy(), IsSupersetOf(theirs));
        EXPECT_THAT(device_.ListedTitles(), IsSupersetOf(theirs));
    }

    UnlockOther();
    EXPECT_THAT(other_.SavedTitles(), IsSupersetOf(theirs));
    EXPECT_THAT(other_.SavedTitles(), Contains(mine));
}

TEST_F(UnreadCopy, ClosingTheWindowAfterAFailedDownloadUploadsOnlyAfterTheMerge) {
    UnlockOther();
    other_.AddEntry("theirs later");
    other_.WaitForUpload();

    device_.LetItLock();
    device_.Wait(1min);
    front_.Reply(kMultiStatus);
    front_.Reply(500);
    device_.Unlock();
    device_.Answer(MessageId::StartupSyncFailed);
    device_.WaitFor("entryList");
    device_.OpenEditor("mine");
    device_.Fill("titleInput", "mine, renamed");
    device_.CloseWindow();

    EXPECT_FALSE(device_.IsWindowOpen());
    EXPECT_THAT(TitlesInCopy(), IsSupersetOf({"theirs", "theirs later", "mine, renamed"}));
}

}  // namespace
}  // namespace keyfold
