/*
 * Checks that integers, wide integers and fractions can each be read as what they are.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

TEST(JsonTest, NumbersKeepTheirKindAndAnExtremeOneIsRefused) {
    const Json::Document document = Json::Parse(R"({"n": [-7, 4294967296, 0.25, 1.5e+2, -3E2]})").value();
    const Json::Value& numbers = document["n"];
    EXPECT_EQ(numbers[0].GetInt(), -7);
    // This is 2^32, one more than 32 bits can hold.
    EXPECT_EQ(numbers[1].GetInt64(), 4294967296);
    EXPECT_EQ(numbers[2].GetDouble(), 0.25);
    EXPECT_EQ(numbers[3].GetDouble(), 150);
    EXPECT_EQ(numbers[4].GetDouble(), -300);

    // The 18 decimals lower the exponent to -2147483657, below the least 32-bit integer,
    // -2147483648.
    EXPECT_FALSE(Json::Parse("[0.000000000000000001e-2147483639]"));
}

}  // namespace
}  // namespace keyfold
