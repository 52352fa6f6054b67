/*
 * Checks two ciphers that work from a password, and the enciphering and parsing of mail settings.
 * Known answers from the vectors pin the formats, while round trips use random or awkward data.
 * `PasswordCipher` has to report data that does not open differently from a bad argument, and
 * unreadable mail settings give an empty result instead of an exception.
 */
#include <QtEndian>
#include <gmock/gmock.h>

#include "platform/random.h"
#include "sealing/mail_settings.h"
#include "sealing/password_cipher.h"
#include "sealing/payload_cipher.h"
#include "sealing/pieces.h"
#include "tests/sealing/test_tables.h"

namespace keyfold {
namespace {

using namespace std::string_literals;

// Must match the count behind the known container, since the count goes into the derived key.
constexpr int kIterations = 978;

TEST(PayloadCipher, OpensTheKnownContainerWithItsPasswordOnly) {
    const Bytes container = VectorBytes("passwordContainer", "container");
    const std::string password = VectorText("passwordContainer", "password");
    EXPECT_EQ(AsText(PayloadCipher::Decrypt(container, password, kIterations)),
              VectorText("passwordContainer", "plaintext"));
    EXPECT_THROW((void)PayloadCipher::Decrypt(container, "wrong", kIterations), SealingError);
    EXPECT_THROW((void)PayloadCipher::Decrypt(container, password, 0), SealingError);
}

TEST(PayloadCipher, ReadsWhatItWritesUnderAFreshSalt) {
    for (const std::string_view password : {std::string_view(), std::string_view("合言葉")}) {
        for (const std::size_t size : {0, 15, 16, 5000}) {
            const Bytes data = Random::Draw(size);
            const Bytes container = PayloadCipher::Encrypt(data, password, 1);
            // The fixed 40 bytes are the salt, the IV and two lengths. Padding adds 1 to 16 bytes,
            // so size 15 gives 40 + 16 = 56 and size 16 gives 40 + 32 = 72.
            EXPECT_EQ(container.size(), 40 + 16 * (size / 16 + 1));
            EXPECT_EQ(PayloadCipher::Decrypt(container, password, 1), data);
        }
    }
    EXPECT_NE(PayloadCipher::DeriveKeyIv("", 128, 128, 1).salt,
              PayloadCipher::DeriveKeyIv("", 128, 128, 1).salt);
    EXPECT_THROW((void)PayloadCipher::Encrypt({}, "", 0), SealingError);
}

TEST(PayloadCipher, AcceptsEmptyPieces) {
    const auto [salt, key, iv] = PayloadCipher::DeriveKeyIv("password", 128, 128, 1);
    const Bytes ciphertext = Crypto::Encrypt(AsBytes("text"), key.View(), iv.View());
    // The eight zero bytes are two piece lengths of 0, so the whole ciphertext stands in one run
    // behind the salt and the IV.
    EXPECT_EQ(PayloadCipher::Decrypt(Pieces::Join({salt, iv.View(), ciphertext, Bytes(8)}), "password", 1),
              ToBytes("text"));
}

TEST(PayloadCipher, RefusesLengthsThatDoNotFit) {
    // 56 is the fixed 40 plus one cipher block. 40 leaves no block, 57 leaves 17 bytes, 9 + 8 is
    // one more than the block holds, and INT_MAX twice overflows an int sum. A size below 8 would
    // make the writes below miss the container.
    const std::tuple<std::size_t, int, int> cases[] = {
        {8, 0, 0},   {39, 0, 0},  {40, 0, 0}, {57, 4, 4},
        {56, -1, 4}, {56, 4, -1}, {56, 9, 8}, {56, INT_MAX, INT_MAX}};
    for (const auto& [size, first, second] : cases) {
        Bytes container(size);
        qToLittleEndian(first, &container[size - 8]);
        qToLittleEndian(second, &container[size - 4]);
        EXPECT_THROW((void)PayloadCipher::Decrypt(container, "", 1), SealingError) << size << " " << first;
    }
}

TEST(PasswordCipher, GivesTheKnownAnswerBothWays) {
    const PasswordCipher cipher(VectorText("passwordCipher", "salt"));
    const std::string password = VectorText("passwordCipher", "password");
    const std::string plaintext = VectorText("passwordCipher", "plaintext");
    const std::string blob = VectorText("passwordCipher", "blob");
    EXPECT_EQ(cipher.EncryptString(plaintext, password), blob);
    EXPECT_EQ(cipher.DecryptString(blob, password), plaintext);
    EXPECT_EQ(cipher.DecryptBytes(cipher.EncryptBytes({}, ""), ""), Bytes());
}

TEST(PasswordCipher, TellsABadBlobFromABadArgument) {
    const PasswordCipher cipher("eight by");
    // An empty blob, one that is no whole number of blocks, and one made under another password
    // must all give the same message.
    for (const Bytes& blob : {Bytes(), Bytes(17), cipher.EncryptBytes({}, "right")}) {
        EXPECT_THAT([&] { (void)cipher.DecryptBytes(blob, "wrong"); },
                    testing::ThrowsMessage<SealingError>(
                        testing::StartsWith(std::string(PasswordCipher::kDecryptFailure))));
    }
    EXPECT_THROW((void)cipher.DecryptString("not Base64!", ""), std::invalid_argument);
    // Seven bytes of salt are too few; the cipher above has exactly eight.
    EXPECT_THROW((void)PasswordCipher("7 bytes").EncryptString("", ""), std::invalid_argument);
}

TEST(MailSettings, AnyPasswordSurvives) {
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte)
        every_byte += static_cast<char>(byte);
    // Covers the brackets that frame the values, text that looks like a percent escape, a line
    // end, no password, and bytes that are not UTF-8.
    for (const std::string& password : {"][%5D%"s, " 合言葉\n"s, ""s, every_byte}) {
        const MailSettings settings{"smtp.example.org", 587, "user", "me@example.org", "[Keyfold]", password};
        EXPECT_EQ(OpenMailSettings(EncipherMailSettings(settings)), settings);
    }
}

TEST(MailSettings, WithFiveValuesTheUserIsTheSender) {
    EXPECT_EQ(ReadMailSettingsText("[host] [25]\n[me@example.org][Me][pw]"),
              (MailSettings{"host", 25, "me@example.org", "me@example.org", "Me", "pw"}));
}

TEST(MailSettings, AnythingElseIsNoSettings) {
    // Four values, an unclosed bracket, seven values, then three bad ports. 4294967321 is 2^32 +
    // 25 and would pass for port 25 if it wrapped at 32 bits.
    for (const char* text : {"", "[h][25][u][n]", "[h][25][u][n][p", "[h][25][u][a][n][p][x]",
                             "[h][25x][u][n][p]", "[h][][u][n][p]", "[h][4294967321][u][n][p]"})
        EXPECT_FALSE(ReadMailSettingsText(text)) << text;
    EXPECT_FALSE(OpenMailSettings({}));

    EncipheredMailSettings enciphered = EncipherMailSettings({});
    enciphered.password = EncipherMailSettings({}).password;
    EXPECT_FALSE(OpenMailSettings(enciphered));
}

}  // namespace
}  // namespace keyfold
