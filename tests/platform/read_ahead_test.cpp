/*
 * Checks a reader that fetches pieces from a source callback ahead of the caller. The first source
 * reuses one buffer, so every call overwrites the bytes behind the view it returned last, yet the
 * pieces must arrive intact and in order, followed by the source's exception or an empty piece.
 */
#include "platform/read_ahead.h"

#include <stdexcept>

#include <gmock/gmock.h>

namespace keyfold {
namespace {

using namespace std::chrono_literals;

TEST(ReadAheadTest, HandsOnEveryPieceInOrderAndThenWhatTheSourceThrew) {
    constexpr int kPieces = 50;
    int made = 0;
    Bytes piece;
    ReadAhead ahead([&]() -> ByteView {
        if (made == kPieces)
            throw std::runtime_error("damaged");
        // Sizes cycle from 1 to 7 and each byte holds the index, so piece 9 is three bytes of 9; a
        // lost, swapped or overwritten piece shows.
        piece.assign(made % 7 + 1, static_cast<std::uint8_t>(made));
        ++made;
        return piece;
    });
    for (int i = 0; i < kPieces; ++i) {
        const ByteView read = ahead.Next();
        // Meanwhile the source runs ahead, but not over the piece that is being read.
        std::this_thread::sleep_for(1ms);
        ASSERT_EQ(read.size(), i % 7 + 1);
        EXPECT_EQ(read.front(), i);
        EXPECT_EQ(read.back(), i);
    }
    EXPECT_THROW(std::ignore = ahead.Next(), std::runtime_error);
}

TEST(ReadAheadTest, EndsWithAnEmptyPieceOrWhenTheReaderLeaves) {
    const Bytes piece = {1, 2, 3};
    int left = 3;
    ReadAhead short_source([&] { return left-- > 0 ? ByteView(piece) : ByteView(); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(short_source.Next().size(), 3U);
    EXPECT_TRUE(short_source.Next().empty());
    // The end stays: asking again gives another empty piece.
    EXPECT_TRUE(short_source.Next().empty());

    // This source never ends, so the destructor has to stop the reading after a single piece.
    const auto endless = std::make_unique<ReadAhead>([&] { return ByteView(piece); });
    EXPECT_EQ(endless->Next().size(), 3U);
}

}  // namespace
}  // namespace keyfold
