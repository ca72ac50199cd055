// Memory that is about to be written whole.
#pragma once

#include <cstddef>

namespace vuro::raster {

// Asks the kernel for every page of a large block at once, before it is written. Touched one by
// one, each page costs a fault of its own, and a window's surface has hundreds of them. Small
// blocks, and kernels that do not know the advice, are left as they are.
void populate_pages(void* start, std::size_t bytes);

// A zeroed block of memory that is about to be written whole, such as a surface's pixels. A block
// of half a megabyte or more is mapped on its own, in whole 2 MiB pages advised as huge pages:
// the kernel's fresh pages are zero already, and the first touch faults once for 2 MiB instead of
// 512 times (each fault costs microseconds, far more under virtualisation). The last large block
// given back is kept for the next of as many huge pages. Smaller blocks come from the heap.
class zeroed_block {
  public:
    zeroed_block() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit zeroed_block(std::size_t bytes);
    zeroed_block(zeroed_block&& other) noexcept;
    zeroed_block& operator=(zeroed_block&& other) noexcept;
    ~zeroed_block();

    [[nodiscard]] void* data() const { return data_; }

  private:
    void* data_ = nullptr;
    std::size_t mapped_ = 0; // the bytes mapped for a large block; 0 for a block of the heap
};

} // namespace vuro::raster
