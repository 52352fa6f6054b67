#include "vault/timestamp.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace keyfold {
namespace {

namespace chrono = std::chrono;

constexpr int kFractionDigits = 7;

void AppendNumber(std::string& text, std::int64_t number, int digits, char separator) {
    text.append(digits, '0');
    for (auto digit = text.rbegin(); number > 0; number /= 10)
        *digit++ = static_cast<char>('0' + number % 10);
    text += separator;
}

/// Reads a text from left to right and remembers whether all was as expected.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool Skip(char character) {
        const bool found = rest_.starts_with(character);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    /// Exactly `digits` digits that stay below `limit`, and then `separator` if there is one.
    int Number(int digits, int limit, char separator = '\0') {
        int number = 0;
        for (int i = 0; i < digits; ++i) {
            sound_ &= IsAtDigit();
            number = number * 10 + DigitOrZero();
        }
        sound_ &= number < limit && (separator == '\0' || Skip(separator));
        return number;
    }

    Ticks Fraction() {
        Ticks fraction{};
        for (int i = 0; i < kFractionDigits; ++i)
            fraction = fraction * 10 + Ticks(DigitOrZero());
        return fraction;
    }

    chrono::minutes HoursAndMinutes(char separator = '\0') {
        const chrono::hours hours(Number(2, 24, ':'));
        return hours + chrono::minutes(Number(2, 60, separator));
    }

    [[nodiscard]] bool HasReadAll() const { return sound_ && rest_.empty(); }

private:
    [[nodiscard]] bool IsAtDigit() const { return !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; }

    int DigitOrZero() {
        if (!IsAtDigit())
            return 0;
        const int digit = rest_[0] - '0';
        rest_.remove_prefix(1);
        return digit;
    }

    std::string_view rest_;
    bool sound_ = true;
};

}  // namespace

std::string FormatTimestamp(Timestamp time) {
    time = std::clamp(time, kMinTimestamp, kMaxTimestamp);
    const chrono::sys_days midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(time - midnight);

    std::string text;
    AppendNumber(text, static_cast<int>(date.year()), 4, '-');
    AppendNumber(text, static_cast<unsigned>(date.month()), 2, '-');
    AppendNumber(text, static_cast<unsigned>(date.day()), 2, 'T');
    AppendNumber(text, clock.hours().count(), 2, ':');
    AppendNumber(text, clock.minutes().count(), 2, ':');
    AppendNumber(text, clock.seconds().count(), 2, '.');
    AppendNumber(text, clock.subseconds().count(), kFractionDigits, 'Z');
    return text;
}

std::optional<Timestamp> ParseTimestamp(std::string_view text) {
    Scanner scanner(text);
    const chrono::year year(scanner.Number(4, 10'000, '-'));
    const chrono::month month(scanner.Number(2, 13, '-'));
    const chrono::year_month_day date = year / month / scanner.Number(2, 32, 'T');

    Ticks time = scanner.HoursAndMinutes(':');
    time += chrono::seconds(scanner.Number(2, 60));
    if (scanner.Skip('.'))
        time += scanner.Fraction();

    if (scanner.Skip('+'))
        time -= scanner.HoursAndMinutes();
    else if (scanner.Skip('-'))
        time += scanner.HoursAndMinutes();
    else
        scanner.Skip('Z');

    if (!scanner.HasReadAll() || !date.ok())
        return std::nullopt;
    return std::clamp<Timestamp>(chrono::sys_days(date) + time, kMinTimestamp, kMaxTimestamp);
}

std::string FormatLocalTime(chrono::sys_seconds time, const char* pattern) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm local{};
    ::localtime_r(&seconds, &local);
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &local)};
}

std::optional<chrono::sys_seconds> ParseLocalTime(const std::string& text, const char* pattern) {
    std::tm local{};
    local.tm_isdst = -1;
    const char* end = ::strptime(text.c_str(), pattern, &local);
    if (end == nullptr || *end != '\0')
        return std::nullopt;
    return chrono::sys_seconds(chrono::seconds(std::mktime(&local)));
}

}  // namespace keyfold
