/*
 * Checks the protected strings of the configuration and the page shown as a reply. Protecting
 * encodes a text, seals it with the blob and writes it as Base64; unprotecting goes back and turns
 * each failure tried here into an empty string, so a caller sees no exception.
 */
#include "sealing/secure_config.h"

#include <gmock/gmock.h>

#include "sealing/protected_string.h"
#include "tests/sealing/test_tables.h"

namespace keyfold {
namespace {

using namespace std::string_literals;

class SecureConfigTest : public testing::Test {
protected:
    // Declared before `config`, which is built from it, since members are initialised in this
    // order.
    TestSealedBlob blob;
    SecureConfig config{blob};
};

TEST_F(SecureConfigTest, AsciiComesBackAndEachOtherCharacterIsOneQuestionMark) {
    // A character of two, three or four bytes gives one mark, and so does a stray byte.
    const std::pair<std::string, std::string> cases[] = {
        {"token\0\x7f~"s, "token\0\x7f~"s}, {"aé日😀z", "a???z"}, {"a\x80z", "a?z"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(config.Unprotect(config.Protect(text)), expected);
    EXPECT_NE(config.Protect("same"), config.Protect("same"));
    // 15 letters pad to 16 bytes, the container adds 71, and the 87 bytes make 29 groups of four
    // Base64 characters, 116 in all.
    EXPECT_EQ(config.Protect("fifteen letters").size(), 116);
}

TEST_F(SecureConfigTest, OnlyUtf8KeepsEveryCharacter) {
    const std::string text = "\uFEFFé日😀";
    const std::string value = ProtectedString::Protect(blob, text, TextEncoding::Utf8);
    EXPECT_EQ(ProtectedString::Unprotect(blob, value, TextEncoding::Utf8), text);
    // Read as ASCII, each byte of the UTF-8 text is a mark: 3 + 2 + 3 + 4 = 12 for four
    // characters.
    EXPECT_EQ(config.Unprotect(value), std::string(text.size(), '?'));
}

TEST_F(SecureConfigTest, EveryFailureIsNoValue) {
    EXPECT_EQ(config.Protect(""), "");
    SealedBlob foreign(SealingTables::Draw());
    // Cutting 116 characters to 112 keeps valid Base64, so the failure comes from the shortened
    // container.
    for (const std::string& value : {""s, "not Base64!"s, "GaR+"s, config.Protect("text").substr(0, 112),
                                     SecureConfig(foreign).Protect("text")})
        EXPECT_EQ(config.Unprotect(value), "") << value;
}

TEST_F(SecureConfigTest, UnprotectsTheClientIdAndSecret) {
    const SecureConfig a(blob, {.protected_client_id = config.Protect("id"),
                                .protected_client_secret = config.Protect("secret")});
    EXPECT_EQ(a.GetProtectedConstant0(), "id");
    EXPECT_EQ(a.GetProtectedConstant2(), "secret");
    EXPECT_EQ(config.GetProtectedConstant2(), "");
}

TEST_F(SecureConfigTest, TheReplyPageCarriesTheLanguageAndLoadsNothing) {
    EXPECT_THAT(config.BuildReplyPageUrl(), testing::StartsWith(R"(<html lang="">)"));
    config.SetPageLanguage("ja");
    EXPECT_THAT(config.BuildReplyPageUrl(), testing::StartsWith(R"(<html lang="ja">)"));
    EXPECT_THAT(config.BuildReplyPageUrl(), Not(testing::ContainsRegex("//|src=|url\\(")));
}

}  // namespace
}  // namespace keyfold
