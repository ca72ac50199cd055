// Pixel buffers of 32-bit pixels and the rectangle operations on them.
#pragma once

#include "raster/pages.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <optional>
#include <span>

namespace vuro::raster {

// 0x00RRGGBB, the layout of a 32-bit top-down DIB.
using pixel = std::uint32_t;

struct point {
    int x = 0;
    int y = 0;

    bool operator==(const point&) const = default;
};

// Half-open: columns left..right-1, rows top..bottom-1. Edges may be reversed or span the whole
// int range, so widths and heights are 64-bit.
struct box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool empty() const { return left >= right || top >= bottom; }
    [[nodiscard]] std::int64_t width() const { return std::int64_t{right} - left; }
    [[nodiscard]] std::int64_t height() const { return std::int64_t{bottom} - top; }
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // The box moved by (dx, dy); an edge that would leave the int range is held at its end.
    [[nodiscard]] box translated(std::int64_t dx, std::int64_t dy) const;
    // The smallest box holding both; an empty box adds nothing.
    [[nodiscard]] box united(box other) const;
    bool operator==(const box&) const = default;
};

// The common part of two boxes; empty (but not necessarily all zero) when they do not meet.
[[nodiscard]] box intersect(box a, box b);

// The smallest box holding every box of the list; all zero for an empty list.
[[nodiscard]] box bounds_of(std::span<const box> boxes);

// A window onto pixels owned elsewhere; stride is in pixels and may exceed width.
struct surface_view {
    pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    [[nodiscard]] box bounds() const { return {0, 0, width, height}; }
    [[nodiscard]] pixel* row(int y) const { return pixels + y * stride; }
};

// Where a surface's rows start: packed one after the other, or each with a chosen column at the
// start of a cache line.
struct line_aligned {
    int column = 0;
};

// A surface that owns its pixels. Packed by default; a window's surface puts its client area's
// first column at the start of a cache line in every row, so that blits and fills of the client
// area move whole lines (a copy of 640 x 400 pixels takes about 6 % less).
class surface {
  public:
    surface() = default;
    // Negative sizes give an empty surface. A fill of 0 leaves the fresh zeroed memory untouched.
    surface(int width, int height, pixel fill = 0);
    // Zeroed, rows padded to whole cache lines with `at.column` starting one.
    surface(int width, int height, line_aligned at);
    surface(const surface& other);
    surface& operator=(const surface& other);
    surface(surface&&) noexcept = default;
    surface& operator=(surface&&) noexcept = default;
    ~surface() = default;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] surface_view view();
    // Every pixel, row after row; for packed surfaces only.
    [[nodiscard]] std::span<const pixel> pixels() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
    std::ptrdiff_t first_ = 0;              // pixels of memory before pixel (0, 0)
    std::optional<line_aligned> aligned_{}; // how the rows are laid out, if not packed
    zeroed_block memory_;
};

// Pixel access that checks the surface bounds: nothing outside them is read or written.
[[nodiscard]] std::optional<pixel> get_pixel(surface_view s, int x, int y);
bool set_pixel(surface_view s, int x, int y, pixel colour);

// Stores colour into the count pixels from first; whole vector registers at a time.
inline void fill_pixels(pixel* first, std::ptrdiff_t count, pixel colour) {
    // Blocks of a fixed size become vector stores even at -O2, where a plain loop over a count
    // known only at run time stays scalar. The last block, and the short runs of the figures'
    // edges, are two blocks that overlap instead of a loop over what is left: storing a pixel
    // twice does what storing it once does, and no loop exit is mispredicted.
    const auto block = [colour](pixel* at, auto size) {
        for (int i = 0; i < decltype(size)::value; ++i) at[i] = colour;
    };
    using eight = std::integral_constant<int, 8>;
    using four = std::integral_constant<int, 4>;
    using two = std::integral_constant<int, 2>;
    if (count >= 8) {
        pixel* const last = first + count - 8;
        for (; first < last; first += 8) block(first, eight{});
        block(last, eight{});
    } else if (count >= 4) {
        block(first, four{});
        block(first + count - 4, four{});
    } else if (count >= 2) {
        block(first, two{});
        block(first + count - 2, two{});
    } else if (count == 1) {
        *first = colour;
    }
}

// Row y, columns left..right-1, limited to the surface.
void fill_span(surface_view s, int y, int left, int right, pixel colour);

// Fills rect limited to clip and the surface.
void fill_rect(surface_view s, box rect, box clip, pixel colour);

// Copies the source pixels of src_rect so that its top-left corner lands on (dst_x, dst_y). The
// source is limited to its surface, the destination to dst_clip and its surface; destination
// pixels whose source lies outside the source surface keep their values. Copies within one
// surface behave as if through a temporary buffer; views that overlap in memory must share
// their stride.
void copy_rect(surface_view dst, int dst_x, int dst_y, surface_view src, box src_rect,
               box dst_clip);

} // namespace vuro::raster
