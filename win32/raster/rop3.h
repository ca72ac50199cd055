// The ternary raster operations: every bit of a result is one of the 256 functions of a pattern
// (brush) bit P, a source bit S and a destination bit D, given by its truth table, the
// operation's index: result bit = bit (4P + 2S + D) of the index.
#pragma once

#include "raster/surface.h"

#include <cstdint>
#include <span>

namespace vuro::raster {

[[nodiscard]] constexpr bool rop3_uses_source(std::uint8_t rop) {
    return (((rop >> 2) ^ rop) & 0x33) != 0;
}
[[nodiscard]] constexpr bool rop3_uses_pattern(std::uint8_t rop) {
    return (((rop >> 4) ^ rop) & 0x0F) != 0;
}
[[nodiscard]] constexpr bool rop3_uses_destination(std::uint8_t rop) {
    return (((rop >> 1) ^ rop) & 0x55) != 0;
}

// The result for one pixel: the same table for each of the 24 colour bits.
[[nodiscard]] constexpr pixel rop3(std::uint8_t rop, pixel p, pixel s, pixel d) {
    pixel result = 0;
    for (int i = 0; i < 8; ++i)
        if ((rop >> i) & 1) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return result & 0x00FFFFFF;
}

// A brush's look as a blit sees it: a tile of colours repeated across the device from an
// origin; a solid brush is a tile of one cell. A hatch in TRANSPARENT mode leaves the pixels
// under its background cells as they are.
struct pattern_tile {
    std::span<const pixel> cells;        // row after row
    std::span<const std::uint8_t> drawn; // 0 for a cell that leaves the pixel; empty: all drawn
    int width = 1;
    int height = 1;
    point origin{};
};

// The operation over `area` of `destination` (device coordinates), with source pixels read from
// `source` (its pixel (0, 0) is the one for the area's top-left corner; nothing when the operation
// does not read it) and the pattern from `pattern` (nothing when it does not use one). The source
// may be the destination itself: it is read as it was before the operation.
void rop3_box(surface_view destination, box area, const pixel* source, std::ptrdiff_t source_stride,
              const pattern_tile* pattern, std::uint8_t rop);

// Source pixels copied over `area` of `destination` except those of the colour `key`, which
// leave the destination's pixel as it is.
void copy_unless(surface_view destination, box area, const pixel* source,
                 std::ptrdiff_t source_stride, pixel key);

// Over `area` of `destination`, the pixels of `other` (its pixel (0, 0) for the area's top-left
// corner) where `mask` is black; the mask is repeated across the area from its pixel `mask_at`
// for the area's top-left corner.
void take_where_mask_is_black(surface_view destination, box area, const pixel* other,
                              std::ptrdiff_t other_stride, surface_view mask, point mask_at);

// A monochrome source for a colour destination: its black becomes `zero`, its white `one`.
void colour_from_monochrome(const pixel* from, std::ptrdiff_t from_stride, int width, int height,
                            pixel zero, pixel one, pixel* to);
// A colour source for a monochrome destination: pixels of the colour `background` become white,
// all others black.
void monochrome_from_colour(const pixel* from, std::ptrdiff_t from_stride, int width, int height,
                            pixel background, pixel* to);

} // namespace vuro::raster
