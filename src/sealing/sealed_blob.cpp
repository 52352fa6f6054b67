/*
 * Wraps data in containers that carry their own key. Seal picks a key triple by the rotation,
 * SealWith encrypts under it, and Assemble lays the masked key and IV between pieces of the
 * ciphertext. Open checks magic and size, then Decipher walks the same layout in the same order,
 * so a change to one needs the matching change to the other. Cipher and layout errors leave
 * SealWith and Open as an empty optional. After construction the rotation is the only state that
 * changes.
 */
#include "sealing/sealed_blob.h"

#include <algorithm>
#include <array>

#include "platform/random.h"
#include "sealing/crypto.h"
#include "sealing/pieces.h"

namespace keyfold {
namespace {

using Pieces::Take;
using Pieces::TakeAtRandom;
using Pieces::TakeLength;

constexpr std::size_t kFieldSize = SealingTables::kTripleEntrySize;
constexpr std::size_t kMaskStartCount = 3;
constexpr std::size_t kTrailerSize = 4 * Pieces::kLengthSize;
// 4 + 3 * 16 + 3 + 16 = 71 bytes. A ciphertext of 32 bytes makes a container of 103, and 103 - 71
// gives the 32 back when it is opened.
constexpr std::size_t kOverhead = SealingTables::kMagicSize + 3 * kFieldSize + kMaskStartCount + kTrailerSize;

// Where each field's mask start is stored, and the step by which its mask is read.
constexpr std::size_t kExtraStart = 0;
constexpr std::size_t kIvStart = 1;
constexpr std::size_t kKeyStart = 2;
constexpr int kExtraStep = 2;
constexpr int kIvStep = 5;
constexpr int kKeyStep = 8;

void RequireMaskStart(int start) {
    if (start < 0 || start >= SealingTables::kMaskCount)
        throw SealingError("a mask start is outside the table");
}

ByteView EntryOf(ByteView table, int index) {
    return table.subspan(index * kFieldSize, kFieldSize);
}

}  // namespace

// Draws the first order here, so that sealing needs no earlier call to ShuffleOrder.
SealedBlob::SealedBlob(SealingTables tables) : tables_(CompleteTables(std::move(tables))) {
    ShuffleOrder();
}

void SealedBlob::ShuffleOrder() {
    rotation_.Shuffle(SealingTables::kTripleCount);
}

std::optional<Bytes> SealedBlob::Seal(ByteView data) {
    // One index serves all three tables, which keeps extra block, key and IV to the same triple:
    // index 3 means bytes 48 to 63 of each.
    const int index = rotation_.Next();
    return SealWith(data, EntryOf(tables_.extra_table, index), EntryOf(tables_.key_table, index),
                    EntryOf(tables_.iv_table, index));
}

std::optional<Bytes> SealedBlob::SealWith(ByteView data, ByteView extra, ByteView key, ByteView iv) const {
    // Decipher counts on fields of exactly 16 bytes; another size would shift what follows.
    if (extra.size() != kFieldSize || key.size() != kFieldSize || iv.size() != kFieldSize)
        return std::nullopt;
    try {
        return Assemble(Crypto::Encrypt(data, key, iv), extra, key, iv);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool SealedBlob::HasMagic(ByteView data) const {
    return AsText(data).starts_with(AsText(tables_.magic));
}

std::optional<Bytes> SealedBlob::Open(ByteView data) const {
    // The size check has to precede Decipher, which subtracts the trailer and the overhead from
    // the size and would wrap round on less.
    if (!HasMagic(data) || data.size() < kOverhead)
        return std::nullopt;
    try {
        return Decipher(data);
    } catch (const SealingError&) {
        return std::nullopt;
    }
}

Bytes SealedBlob::AddStream(ByteView input, int start, int step) const {
    return Mask(input, start, step, +1);
}

Bytes SealedBlob::SubtractStream(ByteView input, int start, int step) const {
    return Mask(input, start, step, -1);
}

Bytes SealedBlob::Assemble(ByteView ciphertext, ByteView extra, ByteView key, ByteView iv) const {
    const ByteView first = TakeAtRandom(ciphertext);
    const ByteView second = TakeAtRandom(ciphertext);
    const ByteView third = TakeAtRandom(ciphertext);
    const ByteView fourth = ciphertext;

    std::array<std::uint8_t, kMaskStartCount> starts{};
    std::ranges::generate(starts, [] { return Random::Range(0, SealingTables::kMaskCount); });

    // The IV is masked by subtraction and the key by addition; Decipher applies the opposite to
    // each. The masked fields and the lengths are temporaries, which live until Join has copied
    // them.
    return Pieces::Join({tables_.magic, first, AddStream(extra, starts[kExtraStart], kExtraStep), starts,
                         second, SubtractStream(iv, starts[kIvStart], kIvStep), third,
                         AddStream(key, starts[kKeyStart], kKeyStep), fourth,
                         Pieces::LengthsOf({first, second, third, fourth})});
}

Bytes SealedBlob::Decipher(ByteView container) const {
    auto [body, lengths] = Pieces::SplitAt(container, container.size() - kTrailerSize);
    body = body.subspan(SealingTables::kMagicSize);

    const ByteView first = Take(body, TakeLength(lengths));
    body = Pieces::SplitAt(body, kFieldSize).second;  // Nothing needs the extra block.
    const ByteView starts = Take(body, kMaskStartCount);
    const ByteView second = Take(body, TakeLength(lengths));
    const ByteView masked_iv = Take(body, kFieldSize);
    const ByteView third = Take(body, TakeLength(lengths));
    const ByteView masked_key = Take(body, kFieldSize);
    const ByteView fourth = Take(body, TakeLength(lengths));

    // Mask checks the other two starts when it uses them. The extra block is not unmasked, so its
    // start is checked here, and a bad one refuses the container.
    RequireMaskStart(starts[kExtraStart]);
    const SecretBytes iv(AddStream(masked_iv, starts[kIvStart], kIvStep));
    const SecretBytes key(SubtractStream(masked_key, starts[kKeyStart], kKeyStep));

    // The container's size fixes the ciphertext's: what the pieces leave unfilled counts as zeros.
    Bytes ciphertext = Pieces::Join({first, second, third, fourth});
    // Pieces longer than the body have already made Take throw, so this never cuts anything off.
    ciphertext.resize(container.size() - kOverhead);
    return Crypto::Decrypt(std::move(ciphertext), key.View(), iv.View());
}

Bytes SealedBlob::Mask(ByteView input, int start, int step, int sign) const {
    Bytes output = CopyBytes(input);
    int entry = start;
    for (std::uint8_t& byte : output) {
        RequireMaskStart(entry);
        // The sum wraps modulo 256, which lets the opposite sign restore the byte: 250 + 10 gives
        // 4, and 4 - 10 gives 250. The index is that of the entry's low byte, which comes first in
        // little-endian order.
        byte += sign * tables_.mask_table[entry * SealingTables::kMaskEntrySize];
        // Start 20 with step 8 reads entries 20, 3, 11, 19 and so on.
        entry = (entry + step) % SealingTables::kMaskCount;
    }
    return output;
}

}  // namespace keyfold
