#include "raster/bezier.h"

#include <cmath>

namespace vuro::raster {

namespace {

struct real_point {
    double x, y;
};

real_point middle(real_point a, real_point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Whether a control point lies within `tolerance` of the chord from a to b (of its end, for a
// chord of no length); squares compared, so no root is taken.
bool near_chord(real_point p, real_point a, real_point b, double tolerance) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double px = p.x - a.x, py = p.y - a.y;
    if (length2 == 0) return px * px + py * py <= tolerance * tolerance;
    const double cross = px * dy - py * dx;
    return cross * cross <= tolerance * tolerance * length2;
}

void append(std::vector<point>& out, real_point p) {
    const point q{static_cast<int>(std::floor(p.x + 0.5)), static_cast<int>(std::floor(p.y + 0.5))};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
}

void subdivide(real_point p0, real_point p1, real_point p2, real_point p3, int depth,
               std::vector<point>& out) {
    constexpr double flat_enough = 1.0;
    if (depth == 0 ||
        (near_chord(p1, p0, p3, flat_enough) && near_chord(p2, p0, p3, flat_enough))) {
        append(out, p3);
        return;
    }
    const real_point a = middle(p0, p1), b = middle(p1, p2), c = middle(p2, p3);
    const real_point d = middle(a, b), e = middle(b, c), m = middle(d, e);
    subdivide(p0, a, d, m, depth - 1, out);
    subdivide(m, e, c, p3, depth - 1, out);
}

real_point real(point p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

} // namespace

void flatten_bezier(point from, point control1, point control2, point to, std::vector<point>& out) {
    // Each halving brings the controls four times nearer the chord: 2^32 pixels need 17 levels.
    constexpr int deepest = 20;
    const std::size_t before = out.size();
    subdivide(real(from), real(control1), real(control2), real(to), deepest, out);
    if (out.size() > before && out[before] == from)
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(before));
}

} // namespace vuro::raster
