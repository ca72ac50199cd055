// Stretching and shrinking a block of pixels, as the stretch modes do it. Along each axis a
// destination pixel stands for a run of source pixels: when enlarging, the one under its centre;
// when shrinking, the run [round(d * n / m), round((d + 1) * n / m)) for n source and m
// destination pixels, merged by the mode. A mirrored axis reverses the source or the
// destination order.
#pragma once

#include "raster/surface.h"

#include <cstdint>

namespace vuro::raster {

enum class stretch_mode {
    and_scans = 1,    // merged pixels are and-ed: black on white survives
    or_scans = 2,     // or-ed: white on black survives
    delete_scans = 3, // one pixel of the run is kept: the last column, the first row
    halftone = 4,     // interpolated between the two nearest source pixels on each axis
    first_of_run = 5, // the source pixel where the destination pixel starts (transparent blits)
};

struct stretch_geometry {
    box from;      // the source pixels, in the source view (positive extents)
    int width = 0; // the destination's extents, positive
    int height = 0;
    bool flip_source_x = false; // the source is read right to left
    bool flip_source_y = false;
    bool flip_destination_x = false; // the result is laid down right to left
    bool flip_destination_y = false;
};

// Writes the pixels of `part` (destination pixels relative to its top-left corner, inside
// 0..width x 0..height) into `out`, whose pixel (0, 0) is part's top-left corner and whose rows
// are `out_stride` pixels apart (part's width when not given). Source pixels outside `readable`
// are never read; the answer is the part of `part` whose pixels were written (a destination
// pixel whose source lies outside is not). `out` may not overlap the source.
box stretch_rect(surface_view source, box readable, const stretch_geometry& g, stretch_mode mode,
                 box part, pixel* out, std::ptrdiff_t out_stride = 0);

} // namespace vuro::raster
