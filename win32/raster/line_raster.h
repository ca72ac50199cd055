// Lines of a one-pixel cosmetic pen: every pixel from the start point up to, but not including,
// the end point. Along the major axis each step lights one pixel; the minor coordinate is the
// exact one rounded half down, so a line and its reverse light the same pixels (apart from the
// end points).
#pragma once

#include "raster/paint.h"
#include "raster/surface.h"
#include "raster/target.h"

namespace vuro::raster {

// Draws the line from `from` to `to` with the paint, where the target's clip shows it; the work
// follows the visible part of the line, however long the line is. Each pixel is painted once.
void draw_line(const target& t, point from, point to, const paint& p);
// The same with a plain colour inside one box.
void draw_line(surface_view target, point from, point to, box clip, pixel colour);

} // namespace vuro::raster
