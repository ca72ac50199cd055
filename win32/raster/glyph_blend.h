// Blending of 8-bit glyph coverage over 32-bit pixels, as font smoothing does.
#pragma once

#include "raster/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vuro::raster {

// Coverage of one glyph: 0 leaves a pixel as it is, 255 paints it in the text colour.
struct coverage_mask {
    const std::uint8_t* alpha = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
};

// A glyph's coverage made ready for blending: only the pixels it covers, four side by side at a
// time, so that four pixels blend in one step and empty pixels cost nothing.
class glyph_coverage {
  public:
    glyph_coverage() = default;
    explicit glyph_coverage(const coverage_mask& mask);

    // Pixels x..x+3 of a row. Every covered pixel has its weight in exactly one four: a four
    // that would reach past the right edge is moved left where the mask is wide enough, and
    // pixels that another four holds, or that lie outside the mask, get weight 0.
    struct four {
        std::int32_t row;
        std::int32_t x;
        std::uint8_t weights[4]; // the coverage of each pixel
    };

    int width() const { return width_; }
    int height() const { return height_; }
    // Sorted by row.
    const std::vector<four>& fours() const { return fours_; }
    // The memory the coverage holds.
    std::size_t bytes() const { return fours_.size() * sizeof(four); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<four> fours_;
};

// `colour` laid `alpha`/255 over `below`, each channel rounded to nearest. The top byte of
// `below` is kept.
pixel mix(pixel below, pixel colour, std::uint8_t alpha);

// Blends `coverage`, its top-left corner at (x, y), over the pixels of `target` that lie inside
// `clip` (and inside the surface): each pixel becomes mix() of itself.
void blend_coverage(const surface_view& target, const box& clip, int x, int y,
                    const glyph_coverage& coverage, pixel colour);

} // namespace vuro::raster
