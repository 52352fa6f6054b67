/*
 * Checks that malformed Base64 and JSON give no value, and that random values keep to their range
 * and form.
 */
#include "platform/bytes.h"

#include <set>

#include <gmock/gmock.h>

#include "platform/json.h"
#include "platform/random.h"

namespace keyfold {
namespace {

TEST(BytesTest, Base64IsReadStrictly) {
    // A line end after the text is let through, but "aGk" without its padding is not.
    EXPECT_EQ(FromBase64("aGk=\n"), ToBytes("hi"));
    EXPECT_EQ(FromBase64(""), Bytes());
    for (const char* text : {"aGk", "a", "aG*=", "a=Gk", "aGk=aGk="})
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
}

TEST(RandomTest, RangeCoversItsLowerBoundButNotItsUpper) {
    std::set<int> seen;
    // With 500 even draws from three values, missing one by chance is as good as impossible.
    for (int i = 0; i < 500; ++i)
        seen.insert(Random::Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(RandomTest, GuidIsOfVersionFour) {
    EXPECT_THAT(Random::Guid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(JsonTest, HostileTextIsRefusedWithoutACrash) {
    // A million open brackets would exhaust the stack of a parser that recurses without a bound.
    for (const std::string& text : {std::string(), std::string("\"\xFF\""), std::string(1'000'000, '[')})
        EXPECT_FALSE(Json::Parse(text).has_value());
}

}  // namespace
}  // namespace keyfold
