#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/promise.h"

class QTcpServer;
class QTcpSocket;

namespace keyfold {

/// Receives one HTTP request from a browser on this machine. It cannot be reached from any other.
class LoopbackListener {
public:
    /// Decoded query parameters. Of two with the same name, the first counts.
    using Query = std::map<std::string, std::string, std::less<>>;
    /// Gives the HTML with which the request is answered.
    using PageSource = std::function<std::string()>;

    static constexpr std::uint16_t kAnyPort = 0;

    explicit LoopbackListener(Scheduler& scheduler);
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    /// False when the port cannot be had.
    [[nodiscard]] bool Listen(std::uint16_t port);

    /// The port and `http://127.0.0.1:<port>`, while listening.
    [[nodiscard]] std::uint16_t Port() const;
    [[nodiscard]] std::string Origin() const;

    /// Answers the first request, whatever its path, closes, and gives the request's query; nothing when
    /// `limit` passes or the listener is closed first. A connection that sends no request is ignored.
    [[nodiscard]] Task<std::optional<Query>> AnswerOneRequest(PageSource page, Duration limit);

    /// Frees the port and drops every connection. Closing twice does no harm.
    void Close();

private:
    void Accept();
    void Read(QTcpSocket& socket);

    Scheduler& scheduler_;
    std::unique_ptr<QTcpServer> server_;
    PageSource page_;
    std::optional<Promise<std::optional<Query>>> request_;
    Timer deadline_;
};

}  // namespace keyfold
