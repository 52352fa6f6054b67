#include <QUrl>
#include <gmock/gmock.h>

#include "sync/folder/remote_folder_client.h"
#include "sync/folder/remote_folder_provider.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/network_fixture.h"
#include "tests/support/scripted_server.h"
#include "tests/sync/folder/folder_rig.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Outcome = ConnectionTestResult::Outcome;

class RemoteFolderTest : public NetworkFixture {
protected:
    RemoteFolderTest() { state_.InitStores(); }

    void Enter(const RemoteFolderAccount& account) { EnterAccount(blob_, state_, account); }
    AsyncResult<bool> SignIn() { return scheduler_.Await(provider_.EnsureSignedInAsync(false)); }
    AsyncResult<bool> Upload() { return scheduler_.Await(provider_.UploadAsync(ToBytes("vault"), "a.dat")); }
    AsyncResult<Bytes> Download() { return scheduler_.Await(provider_.DownloadAsync("a.dat")); }
    ConnectionTestResult TestConnection(const RemoteFolderAccount& account) {
        return scheduler_.Await(TestRemoteFolderConnection(http_, account));
    }

    HttpClient http_{scheduler_, authority_.CaFile()};
    TestSealedBlob blob_;
    AppState state_{{}, {}};
    RemoteFolderProvider provider_{scheduler_, http_, {blob_, state_}};
};

TEST_F(RemoteFolderTest, EachRequestGoesToTheAddressStoredAtThatMoment) {
    ApachePeer apache(authority_.Issue());
    apache.AddFolder("私の files");
    apache.AddFolder("KeyfoldVault");
    for (const std::string folder : {"dav/", "私の files", "KeyfoldVault"}) {
        Enter(apache.Account(folder));
        EXPECT_EQ(SignIn().ErrorMessage(), "");
        EXPECT_TRUE(Upload().Succeeded());
        EXPECT_THAT(apache.List(folder), ElementsAre("a.dat")) << folder;
    }

    Enter(apache.Account("mistyped"));
    EXPECT_EQ(SignIn().ResponseCode(), HttpStatus::kConflict);
}

TEST_F(RemoteFolderTest, RequestsCarryWhatWebDavAsksFor) {
    ScriptedServer server(authority_.Issue());
    Enter({server.Url("/dav"), "Aladdin", "open sesame"});
    for (const int status : {404, 405, 201, 200, 204})
        server.Reply(status);

    EXPECT_TRUE(SignIn().Succeeded());
    EXPECT_TRUE(Upload().Succeeded());
    EXPECT_TRUE(Download().Succeeded());
    EXPECT_TRUE(scheduler_.Await(provider_.DeleteAsync("../b?#.dat")).Succeeded());

    std::vector<std::string> lines;
    for (ScriptedServer::Request& seen : server.Requests()) {
        EXPECT_EQ(seen.headers["authorization"], "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
        lines.push_back(seen.method + ' ' + seen.target + ' ' + seen.headers["depth"] +
                        seen.headers["content-type"]);
    }
    EXPECT_THAT(lines,
                ElementsAre("PROPFIND /dav/KeyfoldVault/ 0", "MKCOL /dav/KeyfoldVault/ ",
                            "PUT /dav/KeyfoldVault/a.dat application/octet-stream",
                            "GET /dav/KeyfoldVault/a.dat ", "DELETE /dav/KeyfoldVault/..%2Fb%3F%23.dat "));
}

TEST_F(RemoteFolderTest, RefusedProbeOrCreationFailsTheSignIn) {
    ScriptedServer server(authority_.Issue());
    Enter({server.Url(), "user", ""});
    for (const int status : {405, 404, 403})
        server.Reply(status);
    EXPECT_EQ(SignIn().ResponseCode(), 405);
    EXPECT_EQ(SignIn().ResponseCode(), 403);
}

TEST_F(RemoteFolderTest, UnusableAccountSendsNothing) {
    ScriptedServer server(authority_.Issue());
    Enter({server.Url(), "", "password"});
    EXPECT_THAT(SignIn().ErrorMessage(), HasSubstr("not configured"));

    Enter({server.Url(), "user", "password"});
    state_.GetRecord()->remote_folder_url = "bm90IHNlYWxlZA==";
    EXPECT_THAT(SignIn().ErrorMessage(), HasSubstr("not configured"));

    Enter({server.Url().erase(4, 1), "user", "password"});
    for (const std::string& error :
         {SignIn().ErrorMessage(), Upload().ErrorMessage(), Download().ErrorMessage()})
        EXPECT_THAT(error, HasSubstr("does not use https"));

    std::ignore = state_.ClearStores();
    EXPECT_TRUE(Upload().IsFailed());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(RemoteFolderTest, OnlyTheServersOwnWhole404MeansNotFound) {
    ScriptedServer server(authority_.Issue());
    ScriptedServer other(authority_.Issue());
    Enter({server.Url().insert(std::string_view("https://").size(), "me:secret@"), "user", "password"});
    server.Reply(404);
    const AsyncResult<Bytes> missing = Download();
    EXPECT_TRUE(IsNotFound(missing));
    EXPECT_THAT(missing.ErrorMessage(), AllOf(HasSubstr("a.dat"), Not(HasSubstr("secret"))));

    server.Reply(500);
    server.Reply(304);
    server.Redirect(302, other.Url());
    other.Reply(404);
    server.Redirect(301, "/moved/KeyfoldVault/a.dat");
    server.Reply(404);
    server.ReplyRaw("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\ncut", ScriptedServer::Then::HangUp);
    for (int reply = 0; reply < 5; ++reply) {
        const AsyncResult<Bytes> result = Download();
        EXPECT_TRUE(result.IsFailed() && !IsNotFound(result)) << reply;
    }
}

TEST_F(RemoteFolderTest, ARedirectedReadSendsNoValidatorAndGetsTheFile) {
    ApachePeer apache(authority_.Issue());
    ScriptedServer front(authority_.Issue());
    front.PassOnTo(QUrl(QString::fromStdString(apache.Account().url)).port());
    RemoteFolderAccount account = apache.Account();
    account.url = front.Url("/") + ApachePeer::kFolder;
    Enter(account);
    ASSERT_TRUE(SignIn().Succeeded());
    ASSERT_TRUE(Upload().Succeeded());
    // The server gives a strong validator only for a file that has not changed in the last second.
    std::filesystem::last_write_time(apache.VaultFolder() / "a.dat",
                                     std::filesystem::file_time_type::clock::now() - 1min);
    const auto read = [&](std::string etag) {
        return scheduler_.Await(provider_.ReadIfChangedAsync("a.dat", std::move(etag)));
    };
    const std::string etag = read({}).Value().etag;
    ASSERT_FALSE(etag.empty());
    ASSERT_TRUE(read(etag).Value().unchanged);

    // The server sends the request on to the same place, where the file has not changed since.
    const std::string path = "/" + std::string(ApachePeer::kFolder) + "/KeyfoldVault/a.dat";
    for (const int status : {301, 302, 307}) {
        front.Redirect(status, path);
        const AsyncResult<FileRead> redirected = read(etag);
        ASSERT_TRUE(redirected.Succeeded()) << status << ": " << redirected.ErrorMessage();
        EXPECT_EQ(AsText(redirected.Value().data), "vault");
        EXPECT_FALSE(redirected.Value().unchanged);
        const ScriptedServer::Request last = front.Requests().back();
        EXPECT_EQ(last.target, path);
        EXPECT_FALSE(last.headers.contains("if-none-match")) << status;
    }
}

TEST_F(RemoteFolderTest, StalledProbeGivesUpItsTurnAfterFiveSeconds) {
    ScriptedServer server(authority_.Issue());
    Enter({server.Url(), "user", "password"});
    server.ReplyRaw("", ScriptedServer::Then::Stall);
    server.Reply(201);
    const auto sign_in = provider_.EnsureSignedInAsync(false);
    const auto upload = provider_.UploadAsync(ToBytes("vault"), "a.dat");
    ASSERT_TRUE(scheduler_.WaitUntil([&] { return !server.Requests().empty(); }));

    scheduler_.SetWaitsForThreads(false);
    scheduler_.Advance(5s);
    EXPECT_TRUE(scheduler_.Await(sign_in).IsFailed());
    EXPECT_TRUE(scheduler_.Await(upload).Succeeded());
}

TEST_F(RemoteFolderTest, ConnectionTestNamesWhatIsWrong) {
    ApachePeer apache(authority_.Issue());
    const RemoteFolderAccount good = apache.Account();
    for (const auto& [account, expected] : std::vector<std::pair<RemoteFolderAccount, ConnectionTestResult>>{
             {good, {Outcome::Succeeded}},
             {{"HTTPS" + good.url.substr(5), good.user, good.password}, {Outcome::Succeeded}},
             {{good.url, good.user, "wrong"}, {Outcome::Failed, "401"}},
             {apache.Account("mistyped"), {Outcome::Failed, "404"}},
             {{"http://127.0.0.1/dav"}, {Outcome::InsecureAddress}},
             {{"127.0.0.1/dav"}, {Outcome::InvalidAddress}},
             {{"https://"}, {Outcome::InvalidAddress}},
             {{}, {Outcome::InvalidAddress}},
         })
        EXPECT_EQ(TestConnection(account), expected) << account.url;
    EXPECT_FALSE(exists(apache.VaultFolder()));

    // Only a certificate from an authority that is not trusted is for the configuration to mend.
    const ApachePeer stranger(authority_.IssueUntrusted());
    EXPECT_EQ(TestConnection(stranger.Account()).outcome, Outcome::UntrustedCertificate);
    const ApachePeer impostor(authority_.IssueForWrongHost());
    EXPECT_EQ(TestConnection(impostor.Account()).outcome, Outcome::Failed);

    apache.Stop();
    EXPECT_THAT(TestConnection(good).reason, HasSubstr("connect"));
}

}  // namespace
}  // namespace keyfold
