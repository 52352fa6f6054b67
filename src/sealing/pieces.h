#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "platform/bytes.h"

/// Both containers cut their ciphertext into pieces, lay other fields between them and end in the lengths.
namespace keyfold::Pieces {

/// A stored length is a signed 32-bit little-endian integer.
inline constexpr std::size_t kLengthSize = 4;

/// The length of the next piece to cut from `remaining` bytes: at random from 4 up to but excluding half of
/// them, 4 when that range is empty, and all of them when they are fewer than 4.
[[nodiscard]] int PickCut(int remaining);

/// The first `index` bytes and the rest. Throws `SealingError` when there are fewer.
[[nodiscard]] std::pair<ByteView, ByteView> SplitAt(ByteView data, std::size_t index);

/// Removes the first `count` bytes from `data` and returns them. Throws like `SplitAt`.
[[nodiscard]] ByteView Take(ByteView& data, std::size_t count);

/// Takes a piece of the length that `PickCut` draws.
[[nodiscard]] ByteView TakeAtRandom(ByteView& data);

/// Takes a stored length. Throws `SealingError` when it is negative.
[[nodiscard]] std::size_t TakeLength(ByteView& data);

/// The lengths of the pieces in their stored form.
[[nodiscard]] Bytes LengthsOf(std::initializer_list<ByteView> pieces);

[[nodiscard]] Bytes Join(std::initializer_list<ByteView> parts);

}  // namespace keyfold::Pieces
