// Seed fill of a 4-connected area.
#pragma once

#include "raster/paint.h"
#include "raster/surface.h"

namespace vuro::raster {

// Which pixels the fill spreads through, compared by raw pixel value.
enum class flood_kind {
    border,  // every pixel that differs from the given colour
    surface, // every pixel that equals the given colour
};

// A pixel is interior when it lies inside clip and the surface and matches kind and colour.
// Paints `fill` over the 4-connected component of interior pixels that contains seed, exactly
// that component whatever `fill` is, and returns true. Returns false, painting nothing, when
// the seed is not interior. Memory grows with the number of pixel runs, plus one bit per pixel
// of the clipped area.
bool flood_fill(surface_view target, box clip, point seed, flood_kind kind, pixel colour,
                pixel fill);
// The same painting the component with a paint (device point (x, y) is pixel (x, y) of target).
bool flood_fill(surface_view target, box clip, point seed, flood_kind kind, pixel colour,
                const paint& fill);

} // namespace vuro::raster
