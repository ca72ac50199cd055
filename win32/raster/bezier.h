// Cubic Bézier curves flattened into the points of a polyline, as PolyBezier draws them. The
// curve is worked in sixteenths of a pixel and halved until each piece passes the flatness test
// of bezier.cpp, or has been halved eight times; the end of each piece, rounded to a pixel, is a
// point of the polyline.
#pragma once

#include "raster/surface.h"

#include <vector>

namespace vuro::raster {

// The most halvings of one curve: a curve becomes at most 2^8 = 256 lines.
inline constexpr int deepest_bezier_halving = 8;

// Appends the points of the curve from `from` (not appended) through the controls to `to`
// (appended last): one point per piece, so a piece shorter than half a pixel repeats the point
// before it, as the polyline GDI draws does.
void flatten_bezier(point from, point control1, point control2, point to, std::vector<point>& out);

} // namespace vuro::raster
