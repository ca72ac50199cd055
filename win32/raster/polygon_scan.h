// The inside of polygons as GDI fills it: pixel (x, y) is centred on the point (x, y); on row y
// each edge whose rows [top, bottom) hold y crosses at an exact rational x, and a run from a
// left crossing xl to a right crossing xr covers ceil(xl) .. ceil(xr) - 1. So the left and top
// edges belong to the figure, the right and bottom ones do not, and horizontal edges play no
// part.
#pragma once

#include "raster/span.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vuro::raster {

// A vertex of a polygon made by the layer itself (the outline of a wide pen), which may lie
// beyond the int range.
struct wide_point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// ALTERNATE: a pixel is inside when a ray from it crosses the outline an odd number of times.
// WINDING: when the outline winds around it a nonzero number of times.
enum class fill_rule { alternate, winding };

// The spans inside the polygons of `points`: `counts` gives the number of points of each
// polygon, in order, each closed separately, all filled together. Spans come row by row from
// the top, left to right within a row, disjoint, limited to `clip`. Coordinates may be anywhere
// in the int range; the work follows the rows of the clip, not the polygon's size.
void scan_polygons(std::span<const point> points, std::span<const int> counts, fill_rule rule,
                   box clip, std::vector<span>& out);

// One polygon.
void scan_polygon(std::span<const point> points, fill_rule rule, box clip, std::vector<span>& out);
void scan_polygon(std::span<const wide_point> points, fill_rule rule, box clip,
                  std::vector<span>& out);

} // namespace vuro::raster
