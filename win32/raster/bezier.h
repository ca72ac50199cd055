// Cubic Bézier curves flattened into the points of a polyline, as PolyBezier draws them: the
// curve is halved until each piece lies within a pixel of its chord, and the pieces'
// ends, rounded to pixels, are the polyline's points.
#pragma once

#include "raster/surface.h"

#include <vector>

namespace vuro::raster {

// Appends the points of the curve from `from` (not appended) through the controls to `to`
// (appended last). Repeated points are left out.
void flatten_bezier(point from, point control1, point control2, point to, std::vector<point>& out);

} // namespace vuro::raster
