/*
 * Gives a device a randomly drawn clock error and checks that a time server corrects it where it
 * should. Draw sets the offset, lets the server answer or refuse, and notes how many answers it
 * has given so far. ExpectPutBackIfAnswered compares with that count, so it judges the clock only
 * if an answer came since.
 */
#include "tests/app/drawn_clock.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

constexpr int kMostSecondsApart = 30;
constexpr Duration kTenMinutes = 10min;
constexpr Duration kTwoDays = std::chrono::days(2);
constexpr Duration kAYear = std::chrono::days(365);
/// The server gives whole seconds, and the app reads no fraction.
constexpr Duration kServerPrecision = 1s;

enum class Kind { Same, SecondsApart, TenMinutesAhead, TenMinutesBehind, TwoDaysAhead, AYearAhead, PutBack };
// Counts the kinds from the last one, 6 + 1 = 7, so PutBack must stay at the end.
constexpr int kKinds = static_cast<int>(Kind::PutBack) + 1;

}  // namespace

DrawnClock::DrawnClock(Device& device, TimeServer& server) : device_(device), server_(server) {
    // Refusing comes before the restart, or the first start would already get an answer.
    server_.SetRefusing(true);
    device_.time_servers = {server_.Address()};
    device_.Restart();
}

std::string DrawnClock::Draw(std::mt19937& random) {
    // A plain remainder gives the same draws for a seed everywhere, while the standard
    // distributions differ between libraries.
    const auto draw = [&](int choices) { return static_cast<int>(random() % choices); };
    const auto kind = static_cast<Kind>(draw(kKinds));
    Duration offset{};
    std::string said;
    switch (kind) {
    case Kind::Same:
        said = "the same";
        break;
    case Kind::SecondsApart:
        // draw(61) gives 0 to 60, so the offset runs from -30 to 30 seconds, zero included.
        offset = std::chrono::seconds(draw(2 * kMostSecondsApart + 1) - kMostSecondsApart);
        said = std::to_string(std::chrono::floor<std::chrono::seconds>(offset).count()) + " s apart";
        break;
    case Kind::TenMinutesAhead:
        offset = kTenMinutes;
        said = "ten minutes ahead";
        break;
    case Kind::TenMinutesBehind:
        offset = -kTenMinutes;
        said = "ten minutes behind";
        break;
    case Kind::TwoDaysAhead:
        offset = kTwoDays;
        said = "two days ahead";
        break;
    case Kind::AYearAhead:
        offset = kAYear;
        said = "a year ahead";
        break;
    case Kind::PutBack:
        offset = draw(2) == 0 ? kTwoDays : kAYear;
        // Now and then the server cannot be reached, and what the device does meanwhile carries its own time.
        answers_ = draw(3) != 0;
        said = std::string(offset == kAYear ? "a year" : "two days") +
               " ahead, which a time server puts back" +
               (answers_ ? "" : ", though the server is out of reach");
        break;
    }
    // Only PutBack draws this anew, so a true left from an earlier draw is cleared for the other
    // kinds.
    answers_ = kind == Kind::PutBack && answers_;
    server_.SetRefusing(!answers_);
    answers_before_ = server_.TimesGiven();
    device_.clock.SetOffset(offset);
    return "a clock " + said;
}

bool DrawnClock::IsWithin(Duration skew) const {
    // Wall less its offset is the world's time. With two days' offset, an uncorrected app comes
    // out two days apart and a corrected one at zero.
    const Duration apart = device_->time.Now() - device_.clock.Wall() + device_.clock.Offset();
    return apart < skew && apart > -skew;
}

void DrawnClock::ExpectPutBackIfAnswered() {
    // Storing the new count makes each answer count once. IsWithin compares strictly, so the extra
    // millisecond lets a difference of one whole second pass.
    if (server_.TimesGiven() > std::exchange(answers_before_, server_.TimesGiven()))
        EXPECT_TRUE(IsWithin(kServerPrecision + 1ms)) << "the time server did not put the clock back";
}

}  // namespace keyfold
