/*
 * Each easing curve is compared with known values at two points in time, and the edge cases of
 * time and duration are checked after that. `Evaluate` gives the progress for a time within a
 * duration, and the two `Lerp` functions apply that progress to a range.
 */
#include "uikit/easing.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

namespace keyfold {
namespace {

TEST(Easing, EveryTypeFollowsItsCurve) {
    struct Case {
        const char* name;
        // `early` is the progress at 3 % of the duration and `late` at 78 %. For InCubic that is
        // 0.03³ = 0.000027 and 0.78³ = 0.474552.
        float early;
        float late;
    };
    // The rows must stand in the order of the enum, because the row number is cast to the type.
    // The check of the key name catches a row out of place.
    const std::vector<Case> cases{
        {"Default", 0.000108F, 0.957408F},      {"Linear", 0.030000F, 0.780000F},
        {"InCubic", 0.000027F, 0.474552F},      {"OutCubic", 0.087327F, 0.989352F},
        {"InOutCubic", 0.000108F, 0.957408F},   {"InQuad", 0.000900F, 0.608400F},
        {"OutQuad", 0.059100F, 0.951600F},      {"InOutQuad", 0.001800F, 0.903200F},
        {"InQuart", 0.000001F, 0.370151F},      {"OutQuart", 0.114707F, 0.997657F},
        {"InOutQuart", 0.000006F, 0.981260F},   {"InQuint", 0.000000F, 0.288717F},
        {"OutQuint", 0.141266F, 0.999485F},     {"InOutQuint", 0.000000F, 0.991754F},
        {"InSine", 0.001110F, 0.661262F},       {"OutSine", 0.047106F, 0.940881F},
        {"InOutSine", 0.002219F, 0.885257F},    {"InExpo", 0.001202F, 0.217638F},
        {"OutExpo", 0.187748F, 0.995513F},      {"InOutExpo", 0.000740F, 0.989691F},
        {"InCirc", 0.000450F, 0.374220F},       {"OutCirc", 0.243105F, 0.975500F},
        {"InOutCirc", 0.000901F, 0.948999F},    {"InBack", -0.001458F, 0.246799F},
        {"OutBack", 0.135357F, 1.053590F},      {"InOutBack", -0.002771F, 1.049647F},
        {"InElastic", -0.001071F, -0.206986F},  {"OutElastic", 0.276278F, 0.995733F},
        {"InOutElastic", 0.008733F, 1.022185F}, {"InBounce", 0.013819F, 0.633975F},
        {"OutBounce", 0.006806F, 0.948525F},    {"InOutBounce", 0.007012F, 0.875800F},
    };
    for (int index = 0; const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(QMetaEnum::fromType<EaseType>().valueToKey(index), expected.name);
        const auto type = static_cast<EaseType>(index++);
        EXPECT_NEAR(Easing::Evaluate(3, 100, type), expected.early, 2e-6);
        EXPECT_NEAR(Easing::Evaluate(78, 100, type), expected.late, 2e-6);
    }
    // The first value after the table must be rejected, so a new type without a row here makes
    // this fail.
    EXPECT_THROW((void)Easing::Evaluate(0, 1, static_cast<EaseType>(cases.size())), std::out_of_range);
}

TEST(Easing, TimeIsClampedToTheDuration) {
    // Time -1 counts as 0, where InExpo starts at 2^-10 and not at 0. OutExpo likewise ends just
    // short of 1.
    EXPECT_EQ(Easing::Evaluate(-1, 2, EaseType::InExpo), 1.0F / 1024);
    EXPECT_EQ(Easing::Evaluate(5, 2, EaseType::OutExpo), 1023.0F / 1024);
    // A duration of 0 counts as finished, not as a division by zero.
    EXPECT_EQ(Easing::Evaluate(1, 0, EaseType::Linear), 1);
    EXPECT_FLOAT_EQ(Easing::Lerp(0.15F, 0.3F, 10, 20, EaseType::Linear), 15);
    // Halfway, InQuad gives 0.25, so x goes from 0 to 1 of 4 and y from 8 down to 6.
    EXPECT_EQ(Easing::LerpVector2(1, 2, {0, 8}, {4, 0}, EaseType::InQuad), QVector2D(1, 6));
}

}  // namespace
}  // namespace keyfold
