#include "raster/ellipse_interior.h"

#include "raster/ellipse_arc.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vuro::raster {

namespace {

// Row y of the box is arc row v of the upper or, mirrored, of the lower quarter.
std::int64_t arc_row(box bounds, int y) {
    return std::max(std::int64_t{bounds.bottom} - 1 - y, std::int64_t{y} - bounds.top);
}

} // namespace

void visit_ellipse_interior(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    clip = intersect(clip, bounds);
    if (clip.empty()) return;
    // The rows of the clip map to one range of arc rows (falling, then rising); one walk over
    // it finds each row's rightmost arc point, where the row's run begins.
    const std::int64_t top_row = arc_row(bounds, clip.top);
    const std::int64_t bottom_row = arc_row(bounds, clip.bottom - 1);
    const std::int64_t middle =
        std::clamp<std::int64_t>(bounds.top + (bounds.height() - 1) / 2, clip.top, clip.bottom - 1);
    const std::int64_t v_min = arc_row(bounds, static_cast<int>(middle));
    const std::int64_t v_max = std::max(top_row, bottom_row);
    std::vector<std::int64_t> starts(static_cast<std::size_t>(v_max - v_min + 1));
    const ellipse_arc arc(bounds.width(), bounds.height());
    arc.walk_rows({arc.centre_column(), bounds.width() - 1, v_min, v_max},
                  [&](std::int64_t v, std::int64_t, std::int64_t u_high) {
                      starts[static_cast<std::size_t>(v - v_min)] = u_high;
                  });
    for (int y = clip.top; y < clip.bottom; ++y) {
        const std::int64_t start = starts[static_cast<std::size_t>(arc_row(bounds, y) - v_min)];
        const std::int64_t left = std::int64_t{bounds.right} - 1 - start;
        const std::int64_t right = std::int64_t{bounds.left} + start + 1;
        visit(y, static_cast<int>(std::max<std::int64_t>(left, clip.left)),
              static_cast<int>(std::min<std::int64_t>(right, clip.right)));
    }
}

} // namespace vuro::raster
