/*
 * Runs the network clock against UDP servers on this machine, under a virtual clock that lets a
 * query time out without a real wait. Starting a synchronisation asks the servers one after
 * another; the fixture answers for each of them, waits for the round to end, and the test then
 * reads which time was taken. One test queries single servers directly, and the last asks a real
 * chronyd.
 */
#include "vault/network_time.h"

#include <deque>

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <pwd.h>

#include "platform/sntp.h"
#include "platform/virtual_scheduler.h"
#include "tests/support/fixtures.h"
#include "tests/support/peer_process.h"

namespace keyfold {
namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;
using std::chrono::year;

// The tests tell the answers apart by their distance from this moment.
constexpr sys_seconds kTen = sys_days(year(2030) / 1 / 1) + 10h;

QByteArray Reply(sys_seconds time, char header = 0x0C, char stratum = 2) {
    QByteArray reply(48, 0);
    reply[0] = header;
    reply[1] = stratum;
    // The seconds since 1900 go in at offset 40, in network byte order. The cast keeps their low
    // 32 bits, so a date after the counter rolls over in 2036 becomes a small number, as it does
    // in the protocol.
    qToBigEndian(static_cast<quint32>((time - sys_days(year(1900) / 1 / 1)).count()), reply.data() + 40);
    return reply;
}

class NetworkTimeTest : public testing::Test {
protected:
    // A proxy configured on the machine could otherwise come between these sockets and the
    // loopback address.
    NetworkTimeTest() { QNetworkProxyFactory::setUseSystemConfiguration(false); }
    // Runs while the clock and the servers still exist, as members are destroyed after this body.
    // A test may end with a query under way.
    ~NetworkTimeTest() override { scheduler_.Shutdown(); }

    /// Starts a clock with that many servers, which answer only when the test makes them.
    void StartWithServers(int count) {
        std::vector<std::string> names;
        while (std::ssize(names) < count)
            names.push_back("127.0.0.1:" + std::to_string(AddServer(QHostAddress::LocalHost).localPort()));
        time_.emplace(scheduler_, names).Start();
    }

    // Port 0 lets the system choose a free port, which `localPort` then tells.
    QUdpSocket& AddServer(const QHostAddress& address, quint16 port = 0) {
        servers_.emplace_back().bind(address, port);
        return servers_.back();
    }

    QNetworkDatagram AwaitRequest(QUdpSocket& server) {
        EXPECT_TRUE(scheduler_.WaitUntil([&] { return server.hasPendingDatagrams(); }));
        return server.receiveDatagram();
    }

    /// Gives each server's reply in turn; an empty one lets the query time out.
    void Answer(const std::vector<QByteArray>& replies) {
        auto server = servers_.begin();
        for (const QByteArray& reply : replies) {
            const QNetworkDatagram request = AwaitRequest(*server);
            EXPECT_EQ(request.data(), '\x0B' + QByteArray(47, 0));
            // Only silence costs time. A reply that cannot be used ends its query at once, and the
            // next server is asked without an advance.
            if (reply.isEmpty())
                scheduler_.Advance(Sntp::kTimeout);
            else
                server->writeDatagram(request.makeReply(reply));
            ++server;
        }
        ASSERT_TRUE(scheduler_.WaitUntil([&] { return !time_->IsRunning(); }));
    }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    // A deque, since a socket can be neither copied nor moved, and the references that AddServer
    // returns must outlast later additions.
    std::deque<QUdpSocket> servers_;
    // Made late, because the names contain ports that are known only once the servers are bound.
    std::optional<NetworkTime> time_;
};

TEST_F(NetworkTimeTest, KeepsFullPrecisionAndIgnoresTheDeviceDate) {
    StartWithServers(0);
    EXPECT_FALSE(time_->IsRunning());
    const Timestamp start = time_->Now();
    EXPECT_EQ(start, clock_.Wall());

    // The device's date jumps to 2030, but the clock goes on from its start by elapsed time alone.
    // One tick is 100 nanoseconds and must still show after 400 days.
    clock_.SetWall(kTen);
    clock_.Skip(400 * 24h + 100ns);
    EXPECT_EQ(time_->Now(), start + 400 * 24h + Ticks(1));
}

// The usable answers of the first round are 1, 3 and 5 seconds past, and the middle one is 3. The
// second round has two, 1 and 3, and the later is taken. In the third, one answer is a month early
// and one a month late, and neither moves the result.
TEST_F(NetworkTimeTest, TakesTheUpperMedianOfTheAnswers) {
    StartWithServers(5);
    const QByteArray bad = "?";
    Answer({Reply(kTen + 5s), bad, Reply(kTen + 1s), Reply(kTen + 3s), bad});
    EXPECT_EQ(time_->Now(), kTen + 3s);

    time_->StartSync();
    Answer({bad, Reply(kTen + 3s), bad, bad, Reply(kTen + 1s)});
    EXPECT_EQ(time_->Now(), kTen + 3s);

    time_->StartSync();
    Answer({Reply(kTen + 30 * 24h), Reply(kTen), Reply(kTen - 30 * 24h), bad, bad});
    EXPECT_EQ(time_->Now(), kTen);
}

std::vector<int> Indexes(const std::vector<NetworkTimeQuery>& queries) {
    std::vector<int> indexes;
    for (const NetworkTimeQuery& query : queries)
        indexes.push_back(query.index);
    return indexes;
}

TEST_F(NetworkTimeTest, KeepsTheQueriesOfTheLatestSynchronisation) {
    StartWithServers(4);
    Answer({Reply(kTen + 5s), "?", Reply(kTen + 1s), Reply(kTen + 3s)});
    // Ordered by time and counted from 1: the third server said 1 second, the fourth 3 and the
    // first 5. The second gave nothing usable and is left out.
    EXPECT_EQ(Indexes(time_->Queries()), (std::vector{3, 4, 1}));
    EXPECT_TRUE(std::ranges::all_of(time_->Queries(), &NetworkTimeQuery::IsAnswered));
    EXPECT_EQ(time_->Queries()[1].time, kTen + 3s);

    time_->StartSync();
    Answer({{}, {}, {}, {}});
    EXPECT_EQ(Indexes(time_->Queries()), (std::vector{1, 2, 3, 4})) << "a silent round is kept whole";
    EXPECT_TRUE(
        std::ranges::all_of(time_->Queries(), [](const auto& query) { return query.done && query.failed; }));
}

TEST_F(NetworkTimeTest, AllowsForTheTimeSinceEachAnswerArrived) {
    StartWithServers(5);
    // The first answer names the earliest time, yet its server is the median one.
    Answer({Reply(kTen), {}, Reply(kTen + 1s), Reply(kTen + 1min), {}});
    // Two timeouts passed after the first answer but only one after the other two. The first has
    // therefore overtaken the answer of one second, and stands in the middle.
    EXPECT_EQ(time_->Now(), kTen + 2 * Sntp::kTimeout);
}

TEST_F(NetworkTimeTest, UnusableRepliesLeaveTheClockAlone) {
    StartWithServers(5);
    const sys_seconds zero = sys_days(year(1900) / 1 / 1);
    // In turn: a packet cut one byte before the end of the seconds, which take offsets 40 to 43;
    // another header; stratum zero; a time of zero; and silence.
    Answer({Reply(kTen).first(43), Reply(kTen, 0x0B), Reply(kTen, 0x0C, 0), Reply(zero), {}});
    EXPECT_EQ(time_->Now(), clock_.Wall());
}

TEST_F(NetworkTimeTest, IsRightAfterTheCounterRollsOver) {
    StartWithServers(1);
    const sys_seconds later = sys_days(year(2040) / 2 / 29);
    // The first 44 bytes end with the whole seconds, and those are enough.
    Answer({Reply(later).first(44)});
    EXPECT_EQ(time_->Now(), later);
}

TEST_F(NetworkTimeTest, ListensOnlyToTheServerThatItAsked) {
    StartWithServers(1);
    QUdpSocket& server = servers_.front();
    const QNetworkDatagram request = AwaitRequest(server);
    const auto send = [&](QUdpSocket& from, sys_seconds time) {
        ASSERT_GT(from.writeDatagram(Reply(time), request.senderAddress(), request.senderPort()), 0);
    };
    // The strangers send first, one from another port and one from another address with the right
    // port, so that taking whatever arrives first would give a wrong time.
    send(AddServer(QHostAddress::LocalHost), kTen + 1h);
    send(AddServer(QHostAddress("127.0.0.2"), server.localPort()), kTen + 2h);
    send(server, kTen);
    // There is nothing left to answer: this only waits for the round to end.
    Answer({});
    EXPECT_EQ(time_->Now(), kTen);
}

TEST_F(NetworkTimeTest, GainingFocusSynchronisesUnlessThatIsUnderWay) {
    StartWithServers(1);
    // The synchronisation begun by Start is still under way, so this must not begin another. Once
    // its query has timed out, the check below finds no second request.
    time_->OnFocusChanged(true);
    Answer({{}});
    time_->OnFocusChanged(false);
    EXPECT_FALSE(servers_.front().hasPendingDatagrams());

    time_->OnFocusChanged(true);
    Answer({Reply(kTen)});
    EXPECT_EQ(time_->Now(), kTen);

    // The test ends with a query under way, as the program may.
    time_->OnFocusChanged(true);
}

TEST_F(NetworkTimeTest, ServersGoByNameOrByAddress) {
    for (const auto& [host, address] :
         {std::pair{"localhost", QHostAddress::LocalHost}, std::pair{"[::1]", QHostAddress::LocalHostIPv6}}) {
        QUdpSocket& server = AddServer(address);
        if (address == QHostAddress::LocalHostIPv6 && server.localPort() == 0)
            continue;  // This machine has IPv6 switched off.
        // Started here and awaited further down, since the server has to answer in between.
        const auto answer = Sntp::Query(scheduler_, host + (':' + std::to_string(server.localPort())));
        server.writeDatagram(AwaitRequest(server).makeReply(Reply(kTen)));
        EXPECT_EQ(scheduler_.Await(answer), kTen) << host;
    }
    for (const char* malformed : {"", ":123", "localhost:port", "127.0.0.1:70000", "[::1"})
        EXPECT_EQ(scheduler_.Await(Sntp::Query(scheduler_, malformed)), std::nullopt) << malformed;
}

TEST_F(NetworkTimeTest, FollowsARealChronyd) {
    std::filesystem::path chronyd = SourcePath("build/peers/chrony/usr/sbin/chronyd");
    if (!exists(chronyd))
        chronyd = "/usr/sbin/chronyd";
    ASSERT_TRUE(exists(chronyd)) << "scripts/test unpacks chronyd";

    // Holds a port for chronyd to share, and is connected elsewhere so that it takes none of its requests.
    QUdpSocket reservation;
    ASSERT_TRUE(reservation.bind(QHostAddress::LocalHost, 0, QUdpSocket::ShareAddress));
    const std::string port = std::to_string(reservation.localPort());
    reservation.connectToHost(QHostAddress::LocalHost, 1);

    PeerProcess peer;
    // With -x chronyd leaves the system clock alone, with -U and -u it runs as the current user,
    // and `local` lets it answer without a time source of its own.
    peer.Launch(chronyd, {"-x", "-d", "-U", "-u", getpwuid(geteuid())->pw_name, "port " + port,
                          "bindaddress 127.0.0.1", "-4", "allow 127.0.0.1", "local stratum 8", "cmdport 0",
                          "bindcmdaddress /", "pidfile " + (peer.Folder() / "pid").string()});

    // Far in the past, so that a time near the real one can only have come from chronyd.
    clock_.SetWall(sys_days(year(2001) / 1 / 1));
    time_.emplace(scheduler_, std::vector{"127.0.0.1:" + port});
    const WallTime before = SystemClock().Wall();
    // Requests are lost until it has started.
    for (int attempt = 0; attempt < 600 && time_->Now() == clock_.Wall(); ++attempt) {
        time_->StartSync();
        // A lost request is given up by advancing the virtual clock past the timeout.
        if (!scheduler_.WaitUntil([&] { return !time_->IsRunning(); }, 100ms))
            scheduler_.Advance(Sntp::kTimeout);
    }
    EXPECT_GE(time_->Now(), before - 1s) << peer.Output();
    EXPECT_LE(time_->Now(), SystemClock().Wall() + Sntp::kTimeout);
}

}  // namespace
}  // namespace keyfold
