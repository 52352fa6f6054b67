#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace keyfold {

/// Steps of 100 ns.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A moment in UTC as the vault stores it, from the year 1 to the year 9999.
using Timestamp = std::chrono::sys_time<Ticks>;

inline constexpr Timestamp kMinTimestamp = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
inline constexpr Timestamp kMaxTimestamp =
    std::chrono::sys_days(std::chrono::year(10'000) / 1 / 1) - Ticks(1);

/// ISO 8601 with seven fraction digits, as in `2026-01-02T03:04:05.0000000Z`.
[[nodiscard]] std::string FormatTimestamp(Timestamp time);

/// Reads ISO 8601 with up to seven fraction digits and with `Z`, an offset or neither, which means UTC.
[[nodiscard]] std::optional<Timestamp> ParseTimestamp(std::string_view text);

/// The moment in the device's time zone, laid out by a `strftime` pattern.
[[nodiscard]] std::string FormatLocalTime(std::chrono::sys_seconds time, const char* pattern);

template <class Step>
[[nodiscard]] std::string FormatLocalTime(std::chrono::sys_time<Step> time, const char* pattern) {
    return FormatLocalTime(std::chrono::floor<std::chrono::seconds>(time), pattern);
}

/// The reverse of `FormatLocalTime`; nothing unless the whole text fits the pattern.
[[nodiscard]] std::optional<std::chrono::sys_seconds> ParseLocalTime(const std::string& text,
                                                                     const char* pattern);

}  // namespace keyfold
