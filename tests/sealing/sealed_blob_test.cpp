/*
 * Checks the sealed container from the outside, by sealing, opening and damaging it. Sealing takes
 * the next triple in the blob's order, cuts the ciphertext into four pieces and puts the magic,
 * masked fields and piece lengths around them. `CiphertextOf` undoes the cutting, so that tests
 * can tell which triple was used although cuts and masks vary. Opening needs the tables but no
 * order, because what the writer used travels in the container.
 */
#include <numeric>
#include <set>
#include <thread>

#include <QtEndian>
#include <gmock/gmock.h>

#include "platform/random.h"
#include "sealing/pieces.h"
#include "tests/sealing/test_tables.h"

namespace keyfold {
namespace {

using testing::ElementsAre;

// The gaps of 4, 19, 16 and 16 bytes that `CiphertextOf` skips, plus 16 bytes for the four
// lengths: 55 + 16 = 71.
constexpr std::size_t kOverhead = 71;
constexpr int kTriples = SealingTables::kTripleCount;

// The container ends in four little-endian ints, so piece 0 has its length 16 bytes before the end
// and piece 3 has it 4 bytes before. The pointer leads into `container` and reads through it give
// the low byte alone, enough for the short pieces of these tests.
std::uint8_t* LengthField(Bytes& container, int piece) {
    return &container[container.size() - 16 + 4 * piece];
}

/// Stands for the key and the IV, since the same data is always sealed.
Bytes CiphertextOf(Bytes container) {
    Bytes ciphertext;
    ByteView rest = container;
    int piece = 0;
    // Each gap stands before one piece. `rest` has to move past both, or the next gap would be
    // counted from the wrong place.
    for (const std::size_t gap : {4, 19, 16, 16}) {
        rest = rest.subspan(gap);
        Append(ciphertext, Pieces::Take(rest, qFromLittleEndian<int>(LengthField(container, piece++))));
    }
    return ciphertext;
}

TEST(SealedBlob, OpensTheKnownContainerWithoutAnOrder) {
    EXPECT_EQ(SealedBlob(TestTables()).Open(VectorBytes("sealedContainer", "container")),
              ToBytes(VectorText("sealedContainer", "plaintext")));
}

TEST(SealedBlob, WhatOneRunSealsTheNextOpens) {
    TestSealedBlob writer;
    // `TestTables` holds no triples, so the reader shares just the magic and the mask table with
    // the writer.
    const SealedBlob reader(TestTables());
    for (const std::size_t size : {0, 1, 15, 16, 31, 32, 1000, 3'000'000}) {
        const Bytes data = Random::Draw(size);
        const Bytes container = writer.Seal(data).value();
        EXPECT_EQ(container.size(), kOverhead + 16 * (size / 16 + 1));
        EXPECT_TRUE(reader.Open(container) == data) << size;
    }
}

TEST(SealedBlob, CutsAndMasksVaryButTheCiphertextDoesNot) {
    const TestSealedBlob blob;
    const Bytes field = Random::Draw(16);
    std::set<Bytes> ciphertexts;
    std::set<int> first_lengths;
    std::set<int> key_starts;
    // Each of the 25 start values is due about 80 times in 2000 rounds, so missing one by chance
    // is practically ruled out.
    for (int i = 0; i < 2000; ++i) {
        Bytes container = blob.SealWith(AsBytes("x"), field, field, field).value();
        ASSERT_EQ(blob.Open(container), ToBytes("x"));
        const int first_length = *LengthField(container, 0);
        first_lengths.insert(first_length);
        // The 19 bytes behind the first piece end in three start bytes, at 20, 21 and 22 plus the
        // length of that piece. This is the third.
        key_starts.insert(container[22 + first_length]);
        ciphertexts.insert(CiphertextOf(container));
    }
    EXPECT_THAT(first_lengths, ElementsAre(4, 5, 6, 7));
    EXPECT_EQ(key_starts.size(), 25);
    EXPECT_EQ(ciphertexts.size(), 1);
}

TEST(SealedBlob, NeverMakesAContainerThatItCouldNotOpen) {
    const TestSealedBlob blob;
    const Bytes good(16);
    for (const Bytes& bad : {Bytes(), Bytes(15), Bytes(32)}) {
        EXPECT_FALSE(blob.SealWith(good, bad, good, good));
        EXPECT_FALSE(blob.SealWith(good, good, bad, good));
        EXPECT_FALSE(blob.SealWith(good, good, good, bad));
    }
}

TEST(SealedBlob, DamagedContainersDoNotOpen) {
    const TestSealedBlob blob;
    Bytes good = VectorBytes("sealedContainer", "container");
    for (std::size_t size = 0; size < good.size(); ++size) {
        const Bytes cut(good.begin(), good.begin() + size);
        EXPECT_EQ(blob.HasMagic(cut), size >= 4);
        EXPECT_FALSE(blob.Open(cut)) << size;
    }
    for (int piece = 0; piece < 4; ++piece) {
        // Negative lengths, one that overflows when added to others, and one that is a single byte
        // too long.
        for (const int length : {-1, INT_MIN, INT_MAX, *LengthField(good, piece) + 1}) {
            Bytes bad = good;
            qToLittleEndian(length, LengthField(bad, piece));
            EXPECT_FALSE(blob.Open(bad)) << piece << " " << length;
        }
    }
    for (int start = 0; start < 3; ++start) {
        Bytes bad = good;
        // A start has 25 possible values, so adding 25 takes it out of range whatever it was.
        bad[20 + *LengthField(good, 0) + start] += 25;
        EXPECT_FALSE(blob.Open(bad)) << start;
    }
    // Changes `good` itself, so this has to stay behind the cases that copy it.
    good[3] ^= 1;
    EXPECT_FALSE(blob.Open(good));
}

TEST(SealedBlob, MasksWrapRoundTheLowBytesOfTheTable) {
    SealingTables tables = TestTables();
    std::iota(tables.mask_table.begin(), tables.mask_table.end(), 0);
    const SealedBlob blob(tables);
    // Byte i of the table is now i, and a mask is the low byte of a four-byte entry, so entry n
    // gives 4n. From 20 in steps of 8, wrapping at 25, the entries are 20, 3, 11 and 19 and the
    // masks 80, 12, 44 and 76; 255 + 44 wraps to 43.
    EXPECT_THAT(blob.AddStream(Bytes{0, 0, 255, 0}, 20, 8), ElementsAre(80, 12, 43, 76));
    // Entries 24 and 4 give the masks 96 and 16, and 0 - 16 wraps to 240.
    EXPECT_THAT(blob.SubtractStream(Bytes{96, 0}, 24, 5), ElementsAre(0, 240));
    // With no byte to mask no entry is looked up, so a start just past the table does no harm
    // here.
    EXPECT_THAT(blob.AddStream({}, 25, 2), ElementsAre());
    EXPECT_THROW((void)blob.AddStream(Bytes{0}, -1, 2), SealingError);
}

TEST(SealedBlob, SealsFromTheStartAndRefusesTablesOfTheWrongSize) {
    SealedBlob fresh(TestTables());
    const std::optional<Bytes> sealed = fresh.Seal(Bytes{1, 2, 3});
    ASSERT_TRUE(sealed);
    EXPECT_EQ(fresh.Open(*sealed), (Bytes{1, 2, 3}));
    for (const auto table : {&SealingTables::magic, &SealingTables::mask_table, &SealingTables::iv_table}) {
        // A new copy each time, so that one table alone has the wrong size. `iv_table` is empty in
        // `TestTables`, which is accepted, but one byte is not.
        SealingTables tables = TestTables();
        (tables.*table).push_back(0);
        EXPECT_THROW(SealedBlob{tables}, std::invalid_argument);
    }
}

TEST(SealedBlob, UsesEveryTripleOnceBeforeRepeatingTheOrder) {
    TestSealedBlob blob;
    std::vector<Bytes> round;
    std::vector<int> indices;
    for (int i = 0; i < kTriples; ++i) {
        // The plaintext is the same each time, so a different ciphertext means a different triple.
        round.push_back(CiphertextOf(*blob.Seal({})));
        indices.push_back(blob.CurrentIndex());
    }
    EXPECT_EQ(std::set(round.begin(), round.end()).size(), kTriples);
    EXPECT_FALSE(std::ranges::is_sorted(indices));
    EXPECT_EQ(CiphertextOf(*blob.Seal({})), round[0]);
    EXPECT_EQ(CiphertextOf(*blob.Seal({})), round[1]);
}

TEST(SealedBlob, TwoRunsShareTriplesOnlyWhenTheTablesAreSupplied) {
    const auto distinct_in_two_runs = [](const SealingTables& tables) {
        std::set<Bytes> seen;
        for (int run = 0; run < 2; ++run) {
            SealedBlob blob(tables);
            blob.ShuffleOrder();
            for (int i = 0; i < kTriples; ++i)
                seen.insert(CiphertextOf(*blob.Seal({})));
        }
        return seen.size();
    };
    EXPECT_EQ(distinct_in_two_runs(TestTables()), 2 * kTriples);
    // Without supplied tables each blob draws its own triples, so nothing is shared; completed
    // tables give both runs the same set.
    EXPECT_EQ(distinct_in_two_runs(CompleteTables(TestTables())), kTriples);
}

TEST(SealedBlob, ThreadsNeverTakeTheSameTriple) {
    constexpr int kThreads = 8;
    TestSealedBlob blob;
    std::vector<Bytes> ciphertexts(kTriples);
    std::vector<std::jthread> threads;
    for (int first = 0; first < kThreads; ++first) {
        threads.emplace_back([&, first] {
            // Each thread fills slots of its own, `first`, `first` + 8 and so on, so the vector
            // needs no lock and the blob is the one thing shared.
            for (int i = first; i < kTriples; i += kThreads)
                ciphertexts[i] = CiphertextOf(*blob.Seal({}));
        });
    }
    // Destroying a jthread joins it, so all slots are filled before they are read.
    threads.clear();
    EXPECT_EQ(std::set(ciphertexts.begin(), ciphertexts.end()).size(), kTriples);
}

TEST(Pieces, CutsKeepToTheirRange) {
    // A rest of up to 4 goes whole. Beyond that a cut is at least 4 and otherwise stays below half
    // the rest: 11 allows 4 alone, 12 allows 4 and 5.
    const std::pair<int, std::set<int>> cases[] = {{3, {3}}, {4, {4}}, {9, {4}}, {11, {4}}, {12, {4, 5}}};
    for (const auto& [remaining, expected] : cases) {
        std::set<int> cuts;
        for (int i = 0; i < 100; ++i)
            cuts.insert(Pieces::PickCut(remaining));
        EXPECT_EQ(cuts, expected);
    }
}

}  // namespace
}  // namespace keyfold
