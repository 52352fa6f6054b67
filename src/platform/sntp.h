#pragma once

#include <array>

#include "platform/scheduler.h"

namespace keyfold::Sntp {

/// For an installation that names no servers of its own.
inline constexpr std::array kDefaultServers{"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org",
                                            "3.pool.ntp.org", "pool.ntp.org"};

/// For one query, the look-up of the server's name included.
inline constexpr Duration kTimeout = 3s;

/// Asks `server` for the time in whole seconds; nothing without a usable answer. The server is written as
/// `host`, `host:port`, an IPv6 address or `[address]:port`.
[[nodiscard]] Task<std::optional<std::chrono::sys_seconds>> Query(Scheduler& scheduler, std::string server);

}  // namespace keyfold::Sntp
