/*
 * Answers SNTP requests on a loopback UDP socket with the time of the given clock. The socket's
 * signal leads to `Answer`, which drains the queue and builds each reply anew, so a change of
 * `refusing_` takes effect from the next datagram on.
 */
#include "tests/support/time_server.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace keyfold {
namespace {

constexpr int kPacketSize = 48;
/// No leap warning, version 4, server mode.
constexpr char kReplyHeader = 0x24;
/// The stratum of a server that sets its time by its own clock.
constexpr char kLocalStratum = 8;
/// A kiss of death: the client must stop asking.
constexpr char kNoStratum = 0;
constexpr int kStratumOffset = 1;
constexpr int kTransmitOffset = 40;
constexpr int kTransmitFractionOffset = 44;
// The epoch of SNTP: 2026-01-01 is 3976214400 seconds after it, which fits 32 bits only when they
// are unsigned.
constexpr std::chrono::sys_days kEpoch = std::chrono::year(1900) / 1 / 1;
constexpr double kFractionsPerSecond = 4294967296.0;

}  // namespace

TimeServer::TimeServer(const Clock& clock) : clock_(clock), socket_(std::make_unique<QUdpSocket>()) {
    if (!socket_->bind(QHostAddress::LocalHost))
        throw std::runtime_error("the time server found no port: " + socket_->errorString().toStdString());
    QObject::connect(socket_.get(), &QUdpSocket::readyRead, [this] { Answer(); });
}

TimeServer::~TimeServer() = default;

std::string TimeServer::Address() const {
    return "127.0.0.1:" + std::to_string(socket_->localPort());
}

void TimeServer::Answer() {
    // One signal may stand for several datagrams, so the queue is emptied before returning.
    while (socket_->hasPendingDatagrams()) {
        const QNetworkDatagram request = socket_->receiveDatagram();
        const Duration since_epoch = clock_.Wall() - WallTime(kEpoch);
        const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
        QByteArray reply(kPacketSize, 0);
        reply[0] = kReplyHeader;
        reply[kStratumOffset] = refusing_ ? kNoStratum : kLocalStratum;
        qToBigEndian(static_cast<quint32>(seconds.count()), reply.data() + kTransmitOffset);
        // The rest below a second, in units of 2^-32 seconds: half a second becomes 2147483648.
        // Flooring above keeps this rest from being negative.
        qToBigEndian(static_cast<quint32>(ToSeconds(since_epoch - seconds) * kFractionsPerSecond),
                     reply.data() + kTransmitFractionOffset);
        socket_->writeDatagram(request.makeReply(reply));
        times_given_ += refusing_ ? 0 : 1;
    }
}

}  // namespace keyfold
