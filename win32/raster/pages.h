// Memory that is about to be written whole.
#pragma once

#include <cstddef>

namespace vuro::raster {

// Asks the kernel for every page of a large block at once, before it is written. Touched one by
// one, each page costs a fault of its own, and a window's surface has hundreds of them. Small
// blocks, and kernels that do not know the advice, are left as they are.
void populate_pages(void* start, std::size_t bytes);

} // namespace vuro::raster
