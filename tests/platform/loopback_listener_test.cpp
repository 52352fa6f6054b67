/*
 * Plays the browser with plain sockets against a `LoopbackListener` that waits for one request.
 * `SetUp` starts it on a free port, `Answer` begins the wait of one minute, and `Connect` opens a
 * connection to it. The wait is measured on the virtual clock, so a test reaches its limit by
 * `Advance`.
 */
#include "platform/loopback_listener.h"

#include <QTcpSocket>
#include <gmock/gmock.h>

#include "platform/virtual_scheduler.h"

namespace keyfold {
namespace {

using Query = LoopbackListener::Query;

class LoopbackListenerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(listener_.Listen(LoopbackListener::kAnyPort));
        port_ = listener_.Port();
    }

    Task<std::optional<Query>> Answer() {
        return listener_.AnswerOneRequest([] { return "<p>完了</p>"; }, 1min);
    }

    std::unique_ptr<QTcpSocket> Connect(const QByteArray& text = {}, const char* host = "127.0.0.1") const {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(host, port_);
        if (socket->waitForConnected()) {
            socket->write(text);
            socket->flush();
        }
        return socket;
    }

    // The socket's end is seen only while events are handled, which `WaitUntil` does. What was
    // received before can still be read afterwards.
    bool Ends(const QTcpSocket& socket) {
        return scheduler_.WaitUntil([&] { return socket.state() == QTcpSocket::UnconnectedState; });
    }

    // Each of these is built from the one above it, so their order matters.
    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    LoopbackListener listener_{scheduler_};
    std::uint16_t port_ = 0;
};

TEST_F(LoopbackListenerTest, AnswersTheFirstRequestAndGivesItsDecodedQuery) {
    // The request breaks off within the name of a header, and it is sent before `Answer` is
    // called. Neither may lose it or count as a whole request.
    const auto browser = Connect("GET /any?code=a%2Bb+c%3D&empty=&code=second HTTP/1.1\r\nHo");
    const auto request = Answer();
    scheduler_.Settle();
    EXPECT_FALSE(request.IsDone());
    browser->write("st: here\r\n\r\n");

    // "%2B" becomes a plus, a bare plus a space and "%3D" an equals sign. Of the two values of
    // "code" the first stays.
    EXPECT_EQ(scheduler_.Await(request), (Query{{"code", "a+b c="}, {"empty", ""}}));
    ASSERT_TRUE(Ends(*browser));
    // The length counts bytes, not characters: 3 for the opening tag, 6 for the two characters in
    // UTF-8 and 4 for the closing tag make 13.
    EXPECT_THAT(browser->readAll().toStdString(),
                AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("13\r\n\r\n<p>完了</p>")));
}

TEST_F(LoopbackListenerTest, ConnectionsWithoutARequestDoNotEndTheWait) {
    const auto request = Answer();
    // This one stays open and silent through the whole wait and is closed only once the real
    // request is answered.
    const auto silent = Connect();
    Connect()->close();
    ASSERT_TRUE(Ends(*Connect("not a request at all\r\n\r\n")));
    // A request line without an end must be cut off, or it could fill the memory for as long as
    // the wait lasts.
    ASSERT_TRUE(Ends(*Connect("GET /?" + QByteArray(100'000, 'x'))));

    const auto browser = Connect("GET /?real=1 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(scheduler_.Await(request), (Query{{"real", "1"}}));
    EXPECT_TRUE(Ends(*silent));
}

TEST_F(LoopbackListenerTest, HoldsItsPortOnOneAddressUntilTheLimit) {
    const auto request = Answer();
    LoopbackListener rival(scheduler_);
    scheduler_.Advance(1min - 1ms);
    EXPECT_FALSE(rival.Listen(port_));
    EXPECT_NE(Connect({}, "127.0.0.2")->state(), QTcpSocket::ConnectedState);

    // The last millisecond ends the wait without a query and frees the port, which the rival can
    // then take.
    scheduler_.Advance(1ms);
    EXPECT_EQ(scheduler_.Await(request), std::nullopt);
    EXPECT_TRUE(rival.Listen(port_));
}

}  // namespace
}  // namespace keyfold
