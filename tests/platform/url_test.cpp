/*
 * Checks that query pairs survive encoding and decoding, and that origins compare by scheme, host
 * and port alone.
 */
#include "platform/url.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

TEST(UrlTest, PairsSurviveEncoding) {
    const Url::Pairs pairs = {{"q", "name = 'a&b+c'/é"}, {"safe", "AZaz09-._~"}, {"empty", ""}};
    const std::string query = Url::EncodePairs(pairs);
    EXPECT_EQ(query, "q=name%20%3D%20%27a%26b%2Bc%27%2F%C3%A9&safe=AZaz09-._~&empty=");
    EXPECT_EQ(Url::DecodePairs(query), pairs);
    // A plus becomes a space, only the first equals sign splits, empty parts are skipped and a
    // bare name gets an empty value.
    EXPECT_EQ(Url::DecodePairs("a=b+c=d&&flag"), (Url::Pairs{{"a", "b c=d"}, {"flag", ""}}));
}

TEST(UrlTest, OriginIsSchemeHostAndPort) {
    const auto origin = Url::OriginOf("https://example.org/a");
    ASSERT_TRUE(origin);
    // Case, user name, path and the default port 443 make no difference.
    EXPECT_EQ(Url::OriginOf("HTTPS://me@Example.org:443/b?c"), origin);
    // Text before an @ is user information and a # ends the host, so two of these really lead to
    // evil.org.
    for (const char* other :
         {"http://example.org:443/", "https://example.org:444/", "https://example.org@evil.org/",
          "https://evil.org#@example.org/", "example.org"})
        EXPECT_NE(Url::OriginOf(other), origin) << other;
}

}  // namespace
}  // namespace keyfold
