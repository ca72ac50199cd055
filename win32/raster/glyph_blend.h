// Blending of 8-bit glyph coverage over 32-bit pixels, as font smoothing does.
#pragma once

#include "raster/surface.h"

#include <cstddef>
#include <cstdint>

namespace vuro::raster {

// Coverage of one glyph: 0 leaves a pixel as it is, 255 paints it in the text colour.
struct coverage_mask {
    const std::uint8_t* alpha = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
};

// `colour` laid `alpha`/255 over `below`, each channel rounded to nearest. The top byte of
// `below` is kept.
pixel mix(pixel below, pixel colour, std::uint8_t alpha);

// Blends `mask`, its top-left corner at (x, y), over the pixels of `target` that lie inside
// `clip` (and inside the surface).
void blend_coverage(const surface_view& target, const box& clip, int x, int y,
                    const coverage_mask& mask, pixel colour);

} // namespace vuro::raster
