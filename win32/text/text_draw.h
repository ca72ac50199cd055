// TextOutA and GetTextExtentPoint32A on pixels: Shift-JIS (or code page 1252) bytes laid out
// with a realised font and blended into a surface.
#pragma once

#include "text/font_set.h"
#include "raster/surface.h"

#include <span>
#include <vector>

namespace vuro::text {

struct text_style {
    // TA_LEFT, TA_RIGHT or TA_CENTER with TA_TOP, TA_BOTTOM or TA_BASELINE; the caller turns
    // TA_UPDATECP into a reference point.
    unsigned align = 0;
    // OPAQUE: the text cell is filled with the background colour before the glyphs are drawn.
    bool opaque = true;
    raster::pixel text_colour = 0x000000;
    raster::pixel background_colour = 0xFFFFFF;
    // Radians counterclockwise on the screen: the run's direction from the reference point,
    // and the turn of each glyph (and of the cell) about its pen position.
    double escapement = 0;
    double orientation = 0;
};

struct text_size {
    int width = 0;  // the sum of the glyph advances
    int height = 0; // the cell height
};

// What a DC adds to the advances of the glyphs.
struct text_spacing {
    int extra = 0; // pixels after every character (SetTextCharacterExtra)
    // One advance per byte replacing the glyphs' own (ExtTextOutA's spacing array); a
    // double-byte character advances by the sum of its two bytes' entries. Null: none.
    const int* advances = nullptr;
};

// The extent of `length` bytes in `f`, as GetTextExtentPoint32A gives it.
text_size text_extent(const font& f, const char* bytes, int length,
                      const text_spacing& spacing = {});

// For each of the `length` bytes, the width of the text up to the end of the character it
// belongs to (both bytes of a double-byte character get the same width), with `extra` pixels
// after every character: GetTextExtentExPointA's partial extents.
std::vector<int> byte_extents(const font& f, const char* bytes, int length, int extra);

struct text_drawn {
    text_size extent;
    raster::box touched; // the pixels that may have changed; empty when none
};

// Draws `length` bytes in `f` with the reference point (x, y) placed by `style.align`, glyphs
// smoothed and blended over the pixels below. Nothing outside the union of `clip` (boxes that
// do not overlap one another) and the surface changes. Coordinates are surface pixels.
text_drawn draw_text(const raster::surface_view& target, std::span<const raster::box> clip,
                     const font& f, int x, int y, const char* bytes, int length,
                     const text_style& style, const text_spacing& spacing = {});

} // namespace vuro::text
