// Block transfers on a DC's pixels: a source (another DC's pixels, or a DIB's), the brush's
// pattern and the destination combined by a ternary raster operation (bits 16-23 of the Win32
// value), one to one or stretched. The pixel work is raster/rop3.h, raster/stretch.h and
// raster/alpha_blend.h.
#pragma once

#include "gdi/dc.h"
#include "raster/paint.h"
#include "raster/rop3.h"
#include "raster/alpha_blend.h"
#include "raster/stretch.h"

#include <cstdint>
#include <optional>

namespace vuro::gdi {

// Source pixels as the destination sees them: their surface, where the blit may read them, and
// how their format is converted.
struct blit_source {
    raster::surface_view surface;
    raster::box readable; // source pixels outside it are never read
    raster::point origin; // source pixel for the destination box's top-left corner
    bool monochrome = false;
    raster::pixel bk = 0;   // colour source to monochrome: the source DC's background is white
    raster::pixel zero = 0; // monochrome source to colour: 0 and 1 become these
    raster::pixel one = 0xFFFFFF;
};

using raster::rop3_uses_pattern;
using raster::rop3_uses_source;

// The pattern of a DC's brush as a blit uses it; nothing for a null brush.
struct blit_pattern {
    std::optional<raster::tile> cells;
    raster::point origin{};
    raster::pattern_tile tile{};
    [[nodiscard]] const raster::pattern_tile* get() {
        if (!cells || cells->colours.empty()) return nullptr;
        tile = {cells->colours, cells->drawn, cells->width, cells->height, origin};
        return &tile;
    }
};
blit_pattern pattern_of(const dc_object& dc, const dc_pixels& pixels);

// Applies `rop` to the destination box (device units), cut to the DC's clip; destination pixels
// whose source lies outside `source->readable` keep their values. Without a pattern (null
// brush) an operation that uses one changes nothing.
void blit(const dc_pixels& destination, raster::box box, const blit_source* source,
          const raster::pattern_tile* pattern, std::uint8_t rop);

// The same with the source stretched: `g` gives the source pixels (in source surface
// coordinates) and the destination box's extents; `box` is where it lies.
void stretch_blit(const dc_pixels& destination, raster::box box, const blit_source& source,
                  const raster::stretch_geometry& g, raster::stretch_mode mode,
                  const raster::pattern_tile* pattern, std::uint8_t rop);

// The source stretched over `box` (one source pixel for each destination pixel, where it
// starts), except for source pixels of the colour `key`, which leave the destination as it is.
void transparent_blit(const dc_pixels& destination, raster::box box, const blit_source& source,
                      const raster::stretch_geometry& g, raster::pixel key);

// The source blended onto the destination through its clip (raster/alpha_blend.h).
void blended_blit(const dc_pixels& destination, const raster::blend_geometry& g,
                  const blit_source& source);

} // namespace vuro::gdi
