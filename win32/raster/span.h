// The shapes that every scan source produces and every fill consumes: a span is one row's run of
// pixels, a path the points of a polyline or polygon. Half-open, as raster::box is: a span covers
// columns x0..x1-1 of row y.
#pragma once

#include "raster/surface.h"

#include <vector>

namespace vuro::raster {

struct span {
    int y = 0;
    int x0 = 0;
    int x1 = 0;

    [[nodiscard]] bool empty() const { return x0 >= x1; }
    bool operator==(const span&) const = default;
};

// Points in device pixels; a closed path joins its last point back to its first.
struct path {
    std::vector<point> points;
    bool closed = false;
};

} // namespace vuro::raster
