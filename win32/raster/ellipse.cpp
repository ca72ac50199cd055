#include "raster/ellipse.h"

#include "raster/ellipse_arc.h"

#include <algorithm>

namespace vuro::raster {

namespace {

// Arc column u lands on x = left + u, or x = right - 1 - u in the mirrored quarters; arc row v
// on y = bottom - 1 - v, or y = top + v.
arc_window window_of(box bounds, box clip, bool mirror_x, bool mirror_y) {
    const std::int64_t left = bounds.left, right = bounds.right;
    const std::int64_t top = bounds.top, bottom = bounds.bottom;
    arc_window w{};
    if (mirror_x) {
        w.u_min = right - clip.right;
        w.u_max = right - 1 - clip.left;
    } else {
        w.u_min = clip.left - left;
        w.u_max = clip.right - 1 - left;
    }
    if (mirror_y) {
        w.v_min = clip.top - top;
        w.v_max = clip.bottom - 1 - top;
    } else {
        w.v_min = bottom - clip.bottom;
        w.v_max = bottom - 1 - clip.top;
    }
    return w;
}

template <class Visit>
void visit_quarter(const ellipse_arc& arc, box bounds, box clip, bool mirror_x, bool mirror_y,
                   Visit& visit) {
    // On an odd width the centre column is its own mirror image, likewise the centre row on an
    // odd height; the mirrored quarters leave them out so that no pixel is visited twice.
    const bool skip_column = mirror_x && bounds.width() % 2 == 1;
    const bool skip_row = mirror_y && bounds.height() % 2 == 1;
    const std::int64_t right = bounds.right, bottom = bounds.bottom;
    arc.walk(window_of(bounds, clip, mirror_x, mirror_y), [&](std::int64_t u, std::int64_t v) {
        if ((skip_column && u == arc.centre_column()) || (skip_row && v == arc.first_row())) return;
        const auto x = static_cast<int>(mirror_x ? right - 1 - u : bounds.left + u);
        const auto y = static_cast<int>(mirror_y ? bounds.top + v : bottom - 1 - v);
        visit(y, x, x + 1);
    });
}

// Calls visit(y, left, right) for disjoint runs of lit pixels inside clip.
template <class Visit> void visit_outline(box bounds, box clip, Visit visit) {
    clip = intersect(clip, bounds);
    if (clip.empty()) return;
    const std::int64_t width = bounds.width(), height = bounds.height();
    if (width == 1 && height == 1) return;
    if (width <= 2 || height <= 2) {
        for (int y = clip.top; y < clip.bottom; ++y) visit(y, clip.left, clip.right);
        return;
    }
    const ellipse_arc arc(width, height);
    for (const bool mirror_x : {false, true})
        for (const bool mirror_y : {false, true})
            visit_quarter(arc, bounds, clip, mirror_x, mirror_y, visit);
}

} // namespace

void draw_ellipse(surface_view target, box bounds, box clip, pixel colour) {
    visit_outline(bounds, intersect(clip, target.bounds()), [&](int y, int left, int right) {
        std::fill(target.row(y) + left, target.row(y) + right, colour);
    });
}

void visit_ellipse_outline(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    visit_outline(bounds, clip, visit);
}

std::vector<point> ellipse_pixels(box bounds, box clip) {
    std::vector<point> lit;
    visit_outline(bounds, clip, [&](int y, int left, int right) {
        for (int x = left; x < right; ++x) lit.push_back({x, y});
    });
    return lit;
}

} // namespace vuro::raster
