#include "platform/large_buffer.h"

#include <memory>

#include <sys/mman.h>

namespace keyfold {

void PreferHugePages(void* start, std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    constexpr std::size_t kAlwaysMapped = std::size_t{32} << 20;
    if (size >= kAlwaysMapped && std::align(kHugePage, kHugePage, start, size) != nullptr)
        ::madvise(start, size / kHugePage * kHugePage, MADV_HUGEPAGE);
}

}  // namespace keyfold
