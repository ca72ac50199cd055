#include "raster/pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vuro::raster {

void populate_pages(void* start, std::size_t bytes) {
    constexpr std::size_t page = 4096;
    constexpr std::size_t worth_it = 64 * page;
    if (bytes < worth_it) return;
    auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
#if defined(MADV_POPULATE_WRITE)
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)first;
    (void)end;
#endif
}

} // namespace vuro::raster
