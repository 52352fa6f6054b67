#include <gtest/gtest.h>

#include "vault/password_util.h"

namespace keyfold {
namespace {

TEST(PasswordScoreTest, RewardsVarietyAndLength) {
    const std::vector<std::pair<std::string, int>> points = {
        {"", 0},
        {"a", 5},
        {"aaa", 5 + 1 + 1},
        {"!!", 7 + 1},
        {"abcd", 5 + 3 + 1 + 1},
        {"a1b2c", 5 + 5 + 3 + 3 + 3},
        {"!a#$A", 7 + 5 + 5 + 3 + 5},
        {"a1a2", 5 + 5 + 1 + 3},
        {"a(b", 5 + 0 + 3},
        {"( )", 0},
        {"éèé", 0 + 0 + 1},
        {"aA1!bB2#cC3$dD4%", 60},
        {std::string(1000, 'a'), 60},
    };
    for (const auto& [text, sum] : points)
        EXPECT_EQ(PasswordUtil::Score(text), sum * 100 / 60) << text;
}

TEST(PasswordScoreTest, PrintableAsciiRunsFromSpaceToTilde) {
    EXPECT_TRUE(PasswordUtil::IsPrintableAscii(" a~"));
    for (const char* text : {"", "a\x1f", "a\x7f", "a\tb", "é"})
        EXPECT_FALSE(PasswordUtil::IsPrintableAscii(text)) << text;
}

}  // namespace
}  // namespace keyfold
