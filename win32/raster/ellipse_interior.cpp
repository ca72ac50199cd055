#include "raster/ellipse_interior.h"

#include "raster/ellipse_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vuro::raster {

namespace {

// Near the last column from which the arc steps up out of row v - 1, which is where row v
// begins (give or take a column). Only the search cost depends on its precision.
std::int64_t estimated_row_start(std::int64_t a, std::int64_t b, std::int64_t v) {
    const long double w = 2.0L * v - b - 1;
    const long double room = std::max(0.0L, (long double)b * b - 1 - w * w);
    const long double u = ((long double)a * std::sqrt(room) / b + a + 2) / 2;
    return static_cast<std::int64_t>(std::clamp(u, 0.0L, (long double)a));
}

// The rightmost arc point of row v: the first point of the row that a walk starting at or left
// of it meets. Walking from a column a little left of the estimate visits only a few points;
// should the estimate be too far right, the start moves left in growing steps.
std::int64_t row_start(const ellipse_arc& arc, std::int64_t a, std::int64_t b, std::int64_t v) {
    if (v == arc.first_row()) return a;
    const std::int64_t centre = arc.centre_column();
    std::int64_t from = std::max(centre, estimated_row_start(a, b, v) - 2);
    for (std::int64_t step = 2;; step *= 2) {
        std::int64_t first = -1;
        arc.walk({from, a, v, v}, [&first](std::int64_t u, std::int64_t) {
            if (first < 0) first = u;
        });
        if (first >= 0 || from == centre) return first;
        from = std::max(centre, from - step);
    }
}

} // namespace

void visit_ellipse_interior(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    clip = intersect(clip, bounds);
    if (clip.empty()) return;
    const std::int64_t a = bounds.width() - 1;
    const std::int64_t b = bounds.height() - 1;
    const ellipse_arc arc(bounds.width(), bounds.height());
    for (int y = clip.top; y < clip.bottom; ++y) {
        // Row y of the box is arc row v of the upper or, mirrored, of the lower quarter.
        const std::int64_t v =
            std::max(std::int64_t{bounds.bottom} - 1 - y, std::int64_t{y} - bounds.top);
        const std::int64_t start = row_start(arc, a, b, v);
        const std::int64_t left = std::int64_t{bounds.right} - 1 - start;
        const std::int64_t right = std::int64_t{bounds.left} + start + 1;
        visit(y, static_cast<int>(std::max<std::int64_t>(left, clip.left)),
              static_cast<int>(std::min<std::int64_t>(right, clip.right)));
    }
}

} // namespace vuro::raster
