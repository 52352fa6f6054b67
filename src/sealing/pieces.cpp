/*
 * Cuts views off the front of a buffer and joins pieces into a new one. Take shortens the caller's
 * view, so successive calls walk through a container field by field. The reading calls meet in
 * SplitAt, whose bounds check stops a stored length that is too large. Views copy nothing, so the
 * buffer under them must outlive them.
 */
#include "sealing/pieces.h"

#include <QtEndian>

#include "platform/random.h"
#include "sealing/sealing_error.h"

namespace keyfold::Pieces {

int PickCut(int remaining) {
    constexpr int kShortestPiece = 4;
    // With 20 bytes left the piece has 4 to 9; with 3 left it has all 3.
    return remaining < kShortestPiece ? remaining : Random::Range(kShortestPiece, remaining / 2);
}

std::pair<ByteView, ByteView> SplitAt(ByteView data, std::size_t index) {
    // An index equal to the size is allowed and leaves an empty rest.
    if (index > data.size())
        throw SealingError("a piece reaches past the end of the container");
    return {data.first(index), data.subspan(index)};
}

ByteView Take(ByteView& data, std::size_t count) {
    const auto [head, tail] = SplitAt(data, count);
    data = tail;
    return head;
}

ByteView TakeAtRandom(ByteView& data) {
    return Take(data, PickCut(static_cast<int>(data.size())));
}

std::size_t TakeLength(ByteView& data) {
    const auto length = qFromLittleEndian<std::int32_t>(Take(data, kLengthSize).data());
    // Checked before the conversion to an unsigned size, which would turn -1 into a huge number.
    if (length < 0)
        throw SealingError("a stored length is negative");
    return length;
}

Bytes LengthsOf(std::initializer_list<ByteView> pieces) {
    Bytes lengths(pieces.size() * kLengthSize);
    std::uint8_t* next = lengths.data();
    for (const ByteView piece : pieces) {
        qToLittleEndian(static_cast<std::int32_t>(piece.size()), next);
        next += kLengthSize;
    }
    return lengths;
}

Bytes Join(std::initializer_list<ByteView> parts) {
    std::size_t size = 0;
    for (const ByteView part : parts)
        size += part.size();
    Bytes whole;
    whole.reserve(size);
    for (const ByteView part : parts)
        Append(whole, part);
    return whole;
}

}  // namespace keyfold::Pieces
