/*
 * Checks the gzip packing by round trips, by a member made elsewhere and by damaged input. The
 * rule behind the damage cases is that a member cut short gives the data that can still be read,
 * while a wrong wrapper or a trailer that contradicts the data throws.
 */
#include "sealing/compression_util.h"

#include <array>

#include <gmock/gmock.h>

#include "platform/random.h"
#include "sealing/pieces.h"

namespace keyfold {
namespace {

using namespace CompressionUtil;

TEST(CompressionUtil, GivesBackWhatItPacked) {
    EXPECT_EQ(Compress({}), Bytes());
    // The sizes include none, one byte and both sides of 64 KiB. Random bytes hardly shrink and a
    // run of one letter shrinks greatly, so both extremes of packed size occur.
    for (const std::size_t size : {0, 1, 65'536, 65'537, 3'000'000}) {
        for (const Bytes& data : {Random::Draw(size), Bytes(size, 'a')})
            EXPECT_TRUE(Decompress(Compress(data)) == data) << size;
    }
}

TEST(CompressionUtil, JoinsPartsIntoNoMemberThatItWouldRefuseToUnpack) {
    // The flag is true for the last part alone, which ends the joined member.
    const std::array parts = {PackPart(AsBytes("joined "), false), PackPart(AsBytes("parts"), true)};
    EXPECT_EQ(AsText(Decompress(JoinParts(parts))), "joined parts");

    // Each part within the limit, together one byte beyond it; only the stated sizes count for that.
    std::array too_large = parts;
    too_large[0].size = kSizeLimit - too_large[1].size + 1;
    EXPECT_THROW((void)JoinParts(too_large), SealingError);
}

TEST(CompressionUtil, SpeaksStandardGzip) {
    const std::string made_by_gzip = "H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==";
    EXPECT_EQ(DecompressFromBase64(made_by_gzip), "hello");
    // Only the start is compared, since deflate encoders may pack the same text differently.
    EXPECT_THAT(CompressToBase64("hello"), testing::StartsWith("H4sI"));
}

TEST(CompressionUtil, ReadsOneMemberAsFarAsItGoes) {
    const Bytes data = Random::Draw(100);
    const Bytes member = Compress(data);
    EXPECT_EQ(Decompress(Pieces::Join({member, member, AsBytes("rubbish")})), data);
    // Even a cut inside the header or after no bytes must not throw, but give a beginning of the
    // data, possibly empty.
    for (std::size_t size = 0; size < member.size(); ++size)
        EXPECT_TRUE(AsText(data).starts_with(AsText(Decompress(ByteView(member).first(size))))) << size;
    EXPECT_EQ(Decompress(ByteView(member).first(member.size() - 8)), data);
}

TEST(CompressionUtil, RefusesOtherWrappersAndWrongTrailers) {
    const Bytes member = Compress(AsBytes("hello"));
    Bytes wrong_checksum = member;
    // A gzip member ends in eight bytes, four of checksum and then four of length, so each flip
    // spoils one of them.
    wrong_checksum[member.size() - 8] ^= 1;
    Bytes wrong_length = member;
    wrong_length[member.size() - 4] ^= 1;
    const Bytes raw_deflate(member.begin() + 10, member.end() - 8);
    const Bytes zlib_wrapped = FromBase64("eJzLSM3JyQcABiwCFQ==").value();
    for (const Bytes& bad : {wrong_checksum, wrong_length, raw_deflate, zlib_wrapped, ToBytes("no")})
        EXPECT_THROW((void)Decompress(bad), SealingError) << ToHex(bad);
}

TEST(CompressionUtil, StopsOnceTheOutputPassesTheLimit) {
    constexpr std::size_t kLimit = 200'000;
    EXPECT_EQ(Decompress(Compress(Bytes(kLimit)), kLimit).size(), kLimit);
    EXPECT_THROW((void)Decompress(Compress(Bytes(kLimit + 1)), kLimit), SealingError);
}

TEST(CompressionUtil, TextConversionsRepairUtf8AndRefuseWhatIsNotBase64) {
    for (const std::string text : {"", "こんにちは"}) {
        EXPECT_EQ(DecompressFromBase64(CompressToBase64(text)), text);
        EXPECT_EQ(Base64ToUtf8(Utf8ToBase64(text)), text);
    }
    // 0xff occurs nowhere in UTF-8 and 0xe3 begins a sequence that is cut off, so each becomes one
    // replacement character.
    EXPECT_EQ(Base64ToUtf8(Utf8ToBase64("a\xffz\xe3")), "a\uFFFDz\uFFFD");
    EXPECT_THROW((void)Base64ToUtf8("abc"), std::invalid_argument);
    EXPECT_THROW((void)DecompressFromBase64("a!c="), std::invalid_argument);
}

}  // namespace
}  // namespace keyfold
