// Gradient fills: a box shaded from one colour to another across its width or height, and a
// triangle shaded between the colours of its corners. Colours have 16 bits a channel; each pixel
// takes the exact weighted mean of its corners' channels, rounded down, then the top 8 bits.
#pragma once

#include "raster/target.h"

#include <cstdint>

namespace vuro::raster {

struct colour16 {
    std::uint16_t red = 0, green = 0, blue = 0;
};

struct shaded_point {
    std::int64_t x = 0, y = 0;
    colour16 colour;
};

// Columns (or rows, when vertical) of the box from `first` at its left (top) edge towards `last`,
// which the column past the right (bottom) edge would have. Monochrome targets take the nearer
// of black and white.
void fill_gradient_box(const target& t, box area, colour16 first, colour16 last, bool vertical,
                       bool monochrome);

// The pixels (x, y) with y on or below the top corner's row and above the bottom one's, and x from
// the left edge's crossing of row y (included) to the right one's (excluded).
void fill_gradient_triangle(const target& t, const shaded_point (&corners)[3], bool monochrome);

} // namespace vuro::raster
