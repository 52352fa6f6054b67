#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"

class QUdpSocket;

namespace keyfold {

/// An SNTP server on a free loopback port that gives the date and time of `clock`, for a device to set its
/// own clock by. It answers on the thread that made it, while that thread handles events.
class TimeServer {
public:
    explicit TimeServer(const Clock& clock);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    /// As a device's configuration names it.
    [[nodiscard]] std::string Address() const;

    /// While it refuses, it answers at once with what a client must not take, as a server does that has lost
    /// its own source of time.
    void SetRefusing(bool refusing) { refusing_ = refusing; }

    /// The answers that a client could take.
    [[nodiscard]] int TimesGiven() const { return times_given_; }

private:
    void Answer();

    const Clock& clock_;
    std::unique_ptr<QUdpSocket> socket_;
    bool refusing_ = false;
    int times_given_ = 0;
};

}  // namespace keyfold
