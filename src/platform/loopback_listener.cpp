/*
 * Waits on the loopback address for a browser's request, answers it with a page and hands its
 * query to a waiting task. Listen binds the port with accepting paused, and AnswerOneRequest
 * resumes it; Accept and Read then run from the event loop. A readable request, the deadline or a
 * call of Close settles the promise, whichever comes first, and the later ones no longer change
 * the result.
 */
#include "platform/loopback_listener.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/url.h"

namespace keyfold {
namespace {

/// Generous, because a browser sends along every cookie that any local program has set.
constexpr qint64 kMaxHeadSize = 64 * 1024;

/// Nothing when `head` does not begin with a request line.
std::optional<LoopbackListener::Query> ParseQuery(const QByteArray& head) {
    const QByteArrayList words = head.first(head.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || !words.last().startsWith("HTTP/"))
        return std::nullopt;

    // For `/done?a=1` the mark is at 5 and `a=1` is decoded. Without a mark the query is empty,
    // which still counts as a request.
    const qsizetype mark = words[1].indexOf('?');
    const Url::Pairs pairs = Url::DecodePairs(mark >= 0 ? words[1].sliced(mark + 1).toStdString() : "");
    return LoopbackListener::Query(pairs.begin(), pairs.end());
}

QByteArray BuildReply(const std::string& page) {
    // The page's own address holds the browser's query, which must reach neither a cache nor another site.
    return QByteArray::fromStdString(
        "HTTP/1.1 200 OK\r\n"
        "Content-Type: text/html; charset=utf-8\r\n"
        "Cache-Control: no-store\r\n"
        "Referrer-Policy: no-referrer\r\n"
        "Connection: close\r\n"
        "Content-Length: " +
        std::to_string(page.size()) + "\r\n\r\n" + page);
}

}  // namespace

LoopbackListener::LoopbackListener(Scheduler& scheduler)
    : scheduler_(scheduler), server_(std::make_unique<QTcpServer>()) {
    server_->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(server_.get(), &QTcpServer::newConnection, [this] { Accept(); });
}

LoopbackListener::~LoopbackListener() {
    Close();
}

bool LoopbackListener::Listen(std::uint16_t port) {
    Close();
    if (!server_->listen(QHostAddress::LocalHost, port))
        return false;
    // Browsers wait in the system's backlog until AnswerOneRequest has set the page and the
    // promise, which Read needs.
    server_->pauseAccepting();
    return true;
}

std::uint16_t LoopbackListener::Port() const {
    return server_->serverPort();
}

std::string LoopbackListener::Origin() const {
    return "http://127.0.0.1:" + std::to_string(Port());
}

Task<std::optional<LoopbackListener::Query>> LoopbackListener::AnswerOneRequest(PageSource page,
                                                                                Duration limit) {
    assert(server_->isListening());
    page_ = std::move(page);
    deadline_ = scheduler_.CallAfter(limit, [this] { Close(); });
    server_->resumeAccepting();
    return request_.emplace(scheduler_).GetTask();
}

void LoopbackListener::Close() {
    deadline_ = {};
    server_->close();
    // Accepted sockets are children of the server and outlive its close, so each is dropped here.
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>())
        socket->abort();
    // After a reply the promise is settled already, and this does nothing.
    if (request_)
        request_->Resolve(std::nullopt);
}

void LoopbackListener::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setReadBufferSize(kMaxHeadSize);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Read(*socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackListener::Read(QTcpSocket& socket) {
    // Peeking leaves the bytes in the buffer, so each call sees the head from its start, however
    // it was split. The buffer is capped at the same size, so a head that fills it without a blank
    // line can never become whole.
    const QByteArray head = socket.peek(kMaxHeadSize);
    const bool is_whole = head.contains("\r\n\r\n");
    if (!is_whole && head.size() < kMaxHeadSize)
        return;

    std::optional<Query> query = is_whole ? ParseQuery(head) : std::nullopt;
    if (!query) {
        socket.abort();
        return;
    }
    socket.write(BuildReply(page_()));
    // Close aborts this socket too, which discards what Qt still buffers.
    socket.flush();
    request_->Resolve(std::move(query));
    Close();
}

}  // namespace keyfold
