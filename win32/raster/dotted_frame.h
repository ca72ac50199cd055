// The dotted frame of a focus rectangle: every other pixel of a box's edge, counted along one walk
// round it from the top right corner, leftwards, down, right and back up. A pixel the walk passes
// twice (a box one pixel wide or high) is painted only if one pass alone would light it.
#pragma once

#include "raster/paint.h"
#include "raster/target.h"

namespace vuro::raster {

// Paints the frame's lit pixels that the clip shows, each once; only the part of the walk that
// meets the clip bounds is looked at, so a box of any size costs what it shows.
void plot_dotted_frame(const target& t, box area, const paint& p);

} // namespace vuro::raster
