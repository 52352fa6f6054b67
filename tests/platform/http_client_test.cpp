/*
 * Drives `HttpClient` against `ScriptedServer`s, which give the replies that a test has queued and
 * record the requests they get. Certificates come from the fixture's own authority, whose CA file
 * the client is given. Time-outs run on the virtual clock, which a test moves with `Advance`,
 * while the bytes travel over real connections. The tests of time-outs therefore make sure that
 * the data has arrived before they move the clock.
 */
#include "platform/http_client.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/random.h"
#include "platform/transfer_loop.h"
#include "tests/support/network_fixture.h"
#include "tests/support/scripted_server.h"

namespace keyfold {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Then = ScriptedServer::Then;

class HttpClientTest : public NetworkFixture {
protected:
    // Returns once the response is complete, so the replies have to be queued before. A test that
    // acts while a request is under way calls `http_->Send` itself and keeps the task.
    HttpResponse Send(HttpRequest request) { return scheduler_.Await(http_->Send(std::move(request))); }

    HttpRequest Authorized(std::string method, std::string_view body = {}) {
        return {.method = std::move(method),
                .url = server_.Url("/file"),
                .headers = {{"Authorization", "Bearer secret"}},
                .body = ToBytes(body)};
    }

    // Gives a request that the server has received and will not answer. It must be the first one
    // to `server_`, because an earlier one in `Requests()` would end the wait too soon.
    Task<HttpResponse> StartStalled() {
        server_.ReplyRaw("", Then::Stall);
        Task<HttpResponse> task = http_->Send({.url = server_.Url(), .timeout = 5s});
        EXPECT_TRUE(scheduler_.WaitUntil([&] { return !server_.Requests().empty(); }));
        return task;
    }

    ScriptedServer server_{authority_.Issue()};
    // Optional, so that a test can replace the client or destroy it early. Declared last, it is
    // destroyed before the server it talks to.
    std::optional<HttpClient> http_{std::in_place, scheduler_, authority_.CaFile()};
};

TEST_F(HttpClientTest, CarriesBytesBothWaysOverOneConnection) {
    // Random bytes include zeros and invalid text, which must survive in both directions.
    const std::string payload(AsText(Random::Draw(300'000)));
    server_.Reply(201, payload);
    server_.Reply(409, "why");

    HttpRequest upload = Authorized("PUT", payload);
    upload.headers.push_back({"Content-Type", MediaType::kOctetStream});
    const HttpResponse stored = Send(upload);
    EXPECT_TRUE(IsRequestOk(stored)) << stored.error;
    EXPECT_TRUE(AsText(stored.body) == payload);

    // A refusal by the server is still a complete reply: it is not ok, but keeps its status and
    // body, unlike the broken replies further down.
    const HttpResponse refused = Send(Authorized("POST"));
    EXPECT_FALSE(IsRequestOk(refused));
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(AsText(refused.body), "why");

    const auto seen = server_.Requests();
    ASSERT_THAT(seen, SizeIs(2));
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_TRUE(seen[0].body == payload);
    EXPECT_EQ(seen[0].headers.at("content-type"), MediaType::kOctetStream);
    EXPECT_EQ(seen[1].headers.at("content-length"), "0");
    EXPECT_FALSE(seen[1].headers.contains("content-type"));
    // The same connection number shows that the second request reused the connection of the first.
    EXPECT_EQ(seen[0].connection, seen[1].connection);
}

TEST_F(HttpClientTest, SendsNothingToAServerThatCannotProveWhoItIs) {
    for (const ServerIdentity& identity : {authority_.IssueUntrusted(), authority_.IssueForWrongHost()}) {
        ScriptedServer impostor(identity);
        impostor.Reply(200);
        EXPECT_THAT(Send({.url = impostor.Url()}).error, HasSubstr("certificate"));
        // An empty list shows that the client gave up before any part of the HTTP request was
        // taken in by the impostor.
        EXPECT_THAT(impostor.Requests(), IsEmpty());
    }
    // Without the CA file of the test authority, the server that was good enough until now has to
    // be refused as well.
    http_.emplace(scheduler_);
    EXPECT_THAT(Send({.url = server_.Url()}).error, HasSubstr("certificate"));
}

TEST_F(HttpClientTest, RefusesUnsafeRequestsUnsent) {
    const std::string url = server_.Url();
    // The third address lacks a scheme. A line break in an address or header would start a header
    // line of its own, and at the zero byte a C string would end, so that "a" would be asked for
    // instead of the whole. The length of 3 keeps that byte in the test's string.
    for (const HttpRequest& request : std::vector<HttpRequest>{
             {.url = "http://127.0.0.1:1/"},
             {.url = "file:///etc/passwd"},
             {.url = "127.0.0.1"},
             {.url = url + " HTTP/1.1\r\nInjected: yes"},
             {.url = url + std::string("a\0b", 3)},
             {.url = url, .headers = {{"Authorization", "Bearer a\r\nInjected: yes"}}},
             {.url = url, .headers = {{"Injected: yes\nName", "value"}}},
         }) {
        Task<HttpResponse> task = http_->Send(request);
        // Done on return, before the scheduler has had a turn, so the refusal does not depend on
        // any transfer.
        ASSERT_TRUE(task.IsDone()) << request.url;
        EXPECT_FALSE(IsRequestOk(std::move(task).Result()));
    }
}

TEST_F(HttpClientTest, AuthorizationFollowsARedirectOnlyWithinItsOrigin) {
    ScriptedServer other(authority_.Issue());
    // The path is "/file", then "/moved" on the same server, then "/signed?link" on the other. The
    // header must still be there at the second stop and gone at the third.
    server_.Redirect(302, "/moved");
    server_.Redirect(302, other.Url("/signed?link"));
    other.Reply(200, "content");

    const HttpResponse response = Send(Authorized("GET"));
    EXPECT_EQ(AsText(response.body), "content");
    EXPECT_TRUE(response.from_other_origin);
    EXPECT_TRUE(response.redirected);
    EXPECT_EQ(server_.Requests().at(1).headers.at("authorization"), "Bearer secret");
    EXPECT_EQ(other.Requests().at(0).target, "/signed?link");
    EXPECT_FALSE(other.Requests().at(0).headers.contains("authorization"));
}

TEST_F(HttpClientTest, RedirectsToPlainHttpAndInCirclesFail) {
    server_.Redirect(302, "http://127.0.0.1:1/");
    EXPECT_THAT(Send(Authorized("GET")).error, HasSubstr("https"));

    // "/file" leads to itself 20 times and no further reply is queued, so the client's own limit
    // has to end the chase within these hops.
    for (int hop = 0; hop < 20; ++hop)
        server_.Redirect(302, "/file");
    EXPECT_EQ(Send(Authorized("GET")).error, "Too many redirects");
}

TEST_F(HttpClientTest, RedirectedUploadIsRepeatedWholeOrFails) {
    // These statuses must repeat the upload with its method and body. A repeat as GET, or with an
    // empty body, would get the same 201 and pass for a stored file.
    for (const int status : {301, 307, 308}) {
        server_.Redirect(status, "/moved");
        server_.Reply(201);
        const HttpResponse response = Send(Authorized("PUT", "vault"));
        EXPECT_TRUE(IsRequestOk(response) && response.redirected && !response.from_other_origin);
        // `Requests()` grows over the rounds of the loop, so the last one is the repeat of this
        // round.
        const ScriptedServer::Request repeated = server_.Requests().back();
        EXPECT_EQ(repeated.method + ' ' + repeated.target + ' ' + repeated.body, "PUT /moved vault");
    }

    ScriptedServer other(authority_.Issue());
    // After 302 or 303 a client may go on with a GET, and the success of a sign-in page would then
    // pass for a stored upload. The 307 would repeat the upload, but to another origin, which must
    // not get the content.
    for (const auto& [status, location] :
         std::vector<std::pair<int, std::string>>{{302, "/sign-in"}, {303, "/sign-in"}, {307, other.Url()}}) {
        server_.Redirect(status, location);
        EXPECT_THAT(Send(Authorized("PUT", "vault")).error, HasSubstr("Redirect refused"));
    }
    EXPECT_THAT(other.Requests(), IsEmpty());
}

TEST_F(HttpClientTest, BrokenRepliesFailWithoutStatusOrBody) {
    // The replies break off before the status, within a header, within a body of known length and
    // between chunks. The last two never end, so a limit has to stop them.
    for (const auto& [reply, then] : std::vector<std::pair<std::string, Then>>{
             {"", Then::HangUp},
             {"not http\r\n\r\n", Then::HangUp},
             {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", Then::HangUp},
             {"HTTP/1.1 404 Not Found\r\nContent-Length: 100\r\n\r\nshort", Then::HangUp},
             {"HTTP/1.1 200 OK\r\nContent-Le", Then::HangUp},
             {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nshort\r\n", Then::HangUp},
             {"HTTP/1.1 200 OK\r\n\r\nendless body", Then::RepeatLastLine},
             {"HTTP/1.1 200 OK\r\nEndless: headers\r\n", Then::RepeatLastLine},
         }) {
        server_.ReplyRaw(reply, then);
        const HttpResponse response = Send({.url = server_.Url(), .reply_limit = 1'000'000});
        EXPECT_FALSE(IsRequestOk(response)) << reply;
        // The status stays 0 even where a 200 or 404 had arrived, so that half a reply, such as a
        // cut-off 404, is not taken for the server's answer.
        EXPECT_EQ(response.status, 0) << reply;
        EXPECT_THAT(response.body, IsEmpty());
    }
}

TEST_F(HttpClientTest, StalledRequestHoldsUpNoOtherAndEndsAtItsTimeOut) {
    const Task<HttpResponse> stalled = StartStalled();
    scheduler_.SetWaitsForThreads(false);
    // One millisecond short of the 5 s that `StartStalled` sets. The other request is answered in
    // between, and the last millisecond then ends the stalled one.
    scheduler_.Advance(4999ms);
    server_.Reply(200);
    EXPECT_TRUE(IsRequestOk(Send({.url = server_.Url()})));
    EXPECT_FALSE(stalled.IsDone());

    scheduler_.Advance(1ms);
    EXPECT_THAT(scheduler_.Await(stalled).error, HasSubstr("Timeout"));
}

TEST_F(HttpClientTest, SlowTransferOutlastsItsTimeOut) {
    constexpr int kPieces = 6;
    server_.HoldPieces(kPieces);
    server_.Reply(201);
    const Task<HttpResponse> upload = http_->Send({.method = "PUT",
                                                   .url = server_.Url(),
                                                   .body = Bytes(kPieces * ScriptedServer::kPieceSize),
                                                   .timeout = 5s});
    scheduler_.SetWaitsForThreads(false);
    // Six pieces at 2 s each take 12 s, more than twice the time-out of 5 s. The upload survives
    // only if the data that gets through extends its time.
    for (int piece = 0; piece < kPieces; ++piece) {
        // Waits for the piece before the clock moves, or the client would see time pass without
        // progress.
        ASSERT_TRUE(server_.LetThrough(piece));
        scheduler_.Advance(2s);
    }
    EXPECT_EQ(scheduler_.Await(upload).error, "");
}

TEST_F(HttpClientTest, TrickleEndsOnceItHasHadTheTimeThatItsSizesAllow) {
    constexpr std::size_t kChunk = TransferLoop::kBytesPerSecondOfAllowance;
    constexpr Duration kDripInterval = 8s;
    constexpr std::size_t kDropSize = 1100;
    constexpr int kDrops = 20;
    constexpr auto kClientReads = 50ms;
    const std::string announced =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(30 * kChunk) + "\r\n\r\n";
    // The time-out, one second for each 64 KiB sent, and one for each 64 KiB announced or else received.
    for (const auto& [head, allowance] : std::vector<std::pair<std::string, Duration>>{
             {announced, 60s + 2s + 30s},
             {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 60s + 2s},
         }) {
        SCOPED_TRACE(head);
        ScriptedServer server(authority_.Issue());
        server.ReplyTrickling(head, kDropSize, kDrops);
        // The clock runs on from one row to the next, so the elapsed time is taken from here.
        const Duration start = clock_.Monotonic();
        const Task<HttpResponse> upload =
            http_->Send({.method = "PUT", .url = server.Url(), .body = Bytes(2 * kChunk), .timeout = 60s});
        scheduler_.SetWaitsForThreads(false);
        // Stops before a step would reach the allowance. With 92 s there are 11 drops and 88 s
        // gone, with 62 s there are 7 drops and 56 s gone, both within the 20 drops prepared.
        for (int drop = 0; clock_.Monotonic() - start + kDripInterval < allowance; ++drop) {
            ASSERT_TRUE(server.Drip(drop));
            // The client is to have read what was written before the clock moves on by seconds.
            std::this_thread::sleep_for(kClientReads);
            scheduler_.Advance(kDripInterval);
        }
        // Goes to 1 ms before the allowance: 3.999 s more in the first row, 5.999 s in the second.
        scheduler_.Advance(allowance - (clock_.Monotonic() - start) - 1ms);
        EXPECT_FALSE(upload.IsDone());
        // One second of leeway, as the 7 × 1100 = 7700 bytes received in the second row are a
        // fraction of a chunk and may add a fraction of a second.
        scheduler_.Advance(1s);
        ASSERT_TRUE(scheduler_.WaitUntil([&] { return upload.IsDone(); }, 10s));
        EXPECT_THAT(scheduler_.Await(upload).error, HasSubstr("Timeout"));
        scheduler_.SetWaitsForThreads(true);
    }
}

TEST_F(HttpClientTest, ReplyThatAnnouncesMoreThanItsLimitFailsAtOnce) {
    // One byte over the limit is announced, only "short" is sent, and the clock stands still. So
    // neither the bytes received nor a time-out can end the request, only the header, which is to
    // be understood in lower case and with two spaces.
    server_.ReplyRaw("HTTP/1.1 200 OK\r\ncontent-length:  1000001\r\n\r\nshort", Then::Stall);
    const Task<HttpResponse> task = http_->Send({.url = server_.Url(), .reply_limit = 1'000'000});
    ASSERT_TRUE(scheduler_.WaitUntil([&] { return task.IsDone(); }, 10s));
    EXPECT_EQ(scheduler_.Await(task).error, "The reply is too long");
}

TEST_F(HttpClientTest, ExitDoesNotWaitForAStalledRequest) {
    const Task<HttpResponse> stalled = StartStalled();
    scheduler_.Shutdown();
    // Destroying the client must return although the server will never answer. The task stays
    // unfinished, so nothing that awaits it is resumed during the exit.
    http_.reset();
    EXPECT_FALSE(stalled.IsDone());
}

TEST_F(HttpClientTest, LoopbackBypassesTheProxy) {
    qputenv("https_proxy", "http://127.0.0.1:1");
    // Names a host other than the server's, so the variable does not exempt the server from the
    // proxy. The request succeeds only if the client does so by itself.
    qputenv("no_proxy", "example.invalid");
    server_.Reply(200);
    EXPECT_TRUE(IsRequestOk(Send({.url = server_.Url()})));
}

TEST_F(HttpClientTest, FailureTellsNoSecretOfTheAddress) {
    const PeerProcess nobody;
    const std::string host = "127.0.0.1:" + std::to_string(nobody.Port());
    // The secret stands in the user part and in the query. The redacted address drops both and
    // keeps host, port and path.
    const HttpResponse response = Send({.url = "https://me:secret@" + host + "/file?token=secret"});
    EXPECT_THAT(response.error, AllOf(HasSubstr("connect"), Not(HasSubstr("secret"))));
    EXPECT_EQ(response.redacted_url, "https://" + host + "/file");
}

}  // namespace
}  // namespace keyfold
