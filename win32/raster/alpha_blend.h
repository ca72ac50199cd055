// Blending a source over a destination. With a constant alpha only, each channel (alpha too) is
// the mean of the two weighted by it. With the source's own alpha, the source is scaled by the
// constant and added to the destination scaled by what the scaled source alpha leaves over; a
// source colour above its alpha passes 255 and its bits are or-ed into the channel above, as the
// measured results have it. Each scaling rounds to the nearest 255th.
#pragma once

#include "raster/surface.h"

#include <cstdint>

namespace vuro::raster {

struct blend_geometry {
    box to;   // the destination box the source box is stretched over
    box from; // the source pixels, inside the source surface
    std::uint8_t constant_alpha = 255;
    bool source_alpha = false;
};

// The part of `g.to` inside `part` (and the destination). Enlarged, destination column i of the
// box takes the source column under its centre (a centre on an edge takes the column before);
// shrunk, column round((i + 1) * source width / width) - 1, halves up; rows alike. The source's
// alpha bytes are read as they are.
void alpha_blend(surface_view destination, box part, surface_view source, const blend_geometry& g);

} // namespace vuro::raster
