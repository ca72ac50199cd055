// Glyph coverage for drawing: rendered by FreeType at a font's size and kept in the layer's
// glyph cache, or, for glyphs too large to keep, rendered only where they can be seen.
#pragma once

#include "text/font_set.h"
#include "raster/glyph_cache.h"

namespace vuro::text {

// The layer's cache of rendered glyphs, shared by every font. Never destroyed.
raster::glyph_cache& glyph_cache();

// A box, relative to the pen position on the baseline (y down), that holds every glyph of `f`.
raster::box glyph_bounds(const font& f);

// Whether the glyphs of `f` are small enough to be cached whole.
bool caches_glyphs(const font& f);

// The whole coverage of `glyph`, from the cache; valid until the cache changes next.
const raster::glyph_image& cached_glyph(const font& f, unsigned glyph);

// The part of `glyph` that lies inside `area` (relative to the pen position, as glyph_image's
// offsets are), rendered for one use.
raster::glyph_image glyph_part(const font& f, unsigned glyph, const raster::box& area);

// The part inside `area` of `glyph` turned by `angle` radians counterclockwise about its pen
// position, which lies (dx, dy) pixels (each in [0, 1)) right of and below a whole pixel:
// rendered for one use, `area` and the offsets relative to that whole pixel.
raster::glyph_image turned_glyph(const font& f, unsigned glyph, double angle, double dx, double dy,
                                 const raster::box& area);

} // namespace vuro::text
