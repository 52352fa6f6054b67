#pragma once

#include <cstddef>

namespace keyfold {

/// Asks for huge pages behind a range that is so large that the allocator maps it anew each time. Touching it
/// in ordinary pages can take longer than the work done in it. Only a hint.
void PreferHugePages(void* start, std::size_t size);

/// `reserve` for a string or a vector of bytes that may be very large and is about to be filled.
template <class Buffer>
void ReserveLarge(Buffer& buffer, std::size_t size) {
    buffer.reserve(size);
    PreferHugePages(buffer.data(), size);
}

}  // namespace keyfold
