#include "raster/pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace vuro::raster {

namespace {

constexpr std::size_t page = 4096;
constexpr std::size_t huge_page = std::size_t{2} << 20;

std::size_t whole_huge_pages(std::size_t bytes) {
    return (bytes + huge_page - 1) & ~(huge_page - 1);
}

// Under AddressSanitizer every block comes from the heap, where an overrun is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VURO_HEAP_BLOCKS_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VURO_HEAP_BLOCKS_ONLY 1
#endif
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(VURO_HEAP_BLOCKS_ONLY)
constexpr bool maps_large_blocks = true;
constexpr std::size_t mapped_alone = huge_page / 4; // a 640 x 400 surface and larger

// Whole huge pages for `bytes`, aligned to one: mapped one huge page too long, then trimmed.
void* map_huge_pages(std::size_t bytes, std::size_t& mapped) {
    mapped = whole_huge_pages(bytes);
    void* raw = mmap(nullptr, mapped + huge_page, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const auto aligned = (start + huge_page - 1) & ~(huge_page - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (const auto tail = start + huge_page - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + mapped), tail);
    auto* block = reinterpret_cast<void*>(aligned);
    madvise(block, mapped, MADV_HUGEPAGE);
    populate_pages(block, bytes); // where huge pages are off, still one call instead of faults
    return block;
}
#else
constexpr bool maps_large_blocks = false;
constexpr std::size_t mapped_alone = 0;

void* map_huge_pages(std::size_t, std::size_t&) {
    return nullptr;
}
#endif

// The last large block given back, kept for the next one that needs as many huge pages: a window
// resized step by step gets a new surface at every step, and clearing memory it has touched costs
// far less than fresh pages.
class spare_block {
  public:
    // The spare when it is `mapped` bytes long, or null.
    void* take(std::size_t mapped) {
        const std::lock_guard hold(lock_);
        if (mapped != mapped_) return nullptr;
        mapped_ = 0;
        return std::exchange(data_, nullptr);
    }

    // Keeps the block, letting an older spare go.
    void keep(void* data, std::size_t mapped) {
        const std::lock_guard hold(lock_);
        if (data_) munmap(data_, mapped_);
        data_ = data;
        mapped_ = mapped;
    }

  private:
    std::mutex lock_;
    void* data_ = nullptr;
    std::size_t mapped_ = 0;
};

spare_block& spare() {
    static spare_block& kept = *new spare_block; // never destroyed: blocks die in exit handlers
    return kept;
}

} // namespace

void populate_pages(void* start, std::size_t bytes) {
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

zeroed_block::zeroed_block(std::size_t bytes) {
    if (maps_large_blocks && bytes >= mapped_alone) {
        mapped_ = whole_huge_pages(bytes);
        data_ = spare().take(mapped_);
        if (data_) {
            std::memset(data_, 0, bytes);
            return;
        }
        data_ = map_huge_pages(bytes, mapped_);
    }
    if (!data_) {
        mapped_ = 0;
        data_ = std::calloc(bytes ? bytes : 1, 1);
        if (!data_) throw std::bad_alloc();
        populate_pages(data_, bytes);
    }
}

zeroed_block::zeroed_block(zeroed_block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}

zeroed_block& zeroed_block::operator=(zeroed_block&& other) noexcept {
    zeroed_block taken(std::move(other)); // this block's old memory leaves with it
    std::swap(data_, taken.data_);
    std::swap(mapped_, taken.mapped_);
    return *this;
}

zeroed_block::~zeroed_block() {
    if (mapped_)
        spare().keep(data_, mapped_);
    else
        std::free(data_);
}

} // namespace vuro::raster
