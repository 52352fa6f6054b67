#include "platform/sntp.h"

#include <algorithm>

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QUrl>
#include <QtEndian>

#include "platform/host_lookup.h"
#include "platform/promise.h"

namespace keyfold::Sntp {
namespace {

using Answer = std::optional<std::chrono::sys_seconds>;

constexpr int kDefaultPort = 123;
constexpr int kPacketSize = 48;
/// No leap warning, version 1, client mode.
constexpr char kRequestHeader = 0x0B;
constexpr int kModeMask = 0x07;
constexpr int kServerMode = 4;
constexpr int kStratumOffset = 1;
constexpr int kTransmitSecondsOffset = 40;
constexpr int kMinReplySize = 44;

constexpr std::chrono::sys_days kEpoch = std::chrono::year(1900) / 1 / 1;
constexpr std::chrono::seconds kEra(1LL << 32);

Answer ReadReply(const QByteArray& reply) {
    if (reply.size() < kMinReplySize || (reply[0] & kModeMask) != kServerMode || reply[kStratumOffset] == 0)
        return std::nullopt;
    const std::chrono::seconds count(qFromBigEndian<quint32>(reply.data() + kTransmitSecondsOffset));
    if (count == 0s)
        return std::nullopt;
    // The counter rolls over in 2036. Its lower half would otherwise mean the years before 1968.
    return kEpoch + count + (count < kEra / 2 ? kEra : 0s);
}

QUrl ParseServer(const std::string& server) {
    const QString text = QString::fromStdString(server);
    const bool is_bare_ipv6 = text.count(u':') > 1 && !text.startsWith(u'[');
    QUrl url;
    url.setAuthority(is_bare_ipv6 ? u'[' + text + u']' : text);
    return url;
}

/// One request and its reply.
class Exchange {
public:
    Exchange(Scheduler& scheduler, int port)
        : port_(port), answer_(scheduler), timeout_(scheduler.CallAfter(kTimeout, [this] { GiveUp(); })) {
        socket_.setProxy(QNetworkProxy::NoProxy);
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { Receive(); });
    }

    [[nodiscard]] Task<Answer> GetAnswer() const { return answer_.GetTask(); }

    /// Asks one address of each family, since a machine may have a route for IPv6 that leads nowhere.
    void Send(const std::vector<QHostAddress>& addresses) {
        QByteArray request(kPacketSize, 0);
        request[0] = kRequestHeader;
        socket_.bind();
        for (const QHostAddress& address : addresses) {
            if (std::ranges::count(asked_, address.protocol(), &QHostAddress::protocol) == 0 &&
                socket_.writeDatagram(request, address, port_) == kPacketSize)
                asked_.push_back(address);
        }
        if (asked_.empty())
            GiveUp();
    }

private:
    void Receive() {
        const QNetworkDatagram reply = socket_.receiveDatagram(kPacketSize);
        const auto is_sender = [&](const QHostAddress& address) {
            return address.isEqual(reply.senderAddress(), QHostAddress::ConvertV4MappedToIPv4);
        };
        if (reply.senderPort() == port_ && std::ranges::any_of(asked_, is_sender))
            answer_.Resolve(ReadReply(reply.data()));
    }

    void GiveUp() { answer_.Resolve(std::nullopt); }

    int port_;
    std::vector<QHostAddress> asked_;
    Promise<Answer> answer_;
    Timer timeout_;
    QUdpSocket socket_;
};

}  // namespace

Task<Answer> Query(Scheduler& scheduler, std::string server) {
    const QUrl url = ParseServer(server);
    if (!url.isValid() || url.host().isEmpty())
        co_return std::nullopt;

    Exchange exchange(scheduler, url.port(kDefaultPort));
    const Task<Answer> answer = exchange.GetAnswer();
    const HostLookup lookup(url.host(QUrl::FullyEncoded).toStdString(),
                            [&](const std::vector<QHostAddress>& addresses) { exchange.Send(addresses); });
    co_return co_await answer;
}

}  // namespace keyfold::Sntp
