#include "raster/wide_line.h"
#include "raster/scratch.h"
#include "raster/ellipse_interior.h"
#include "raster/polygon_scan.h"
#include "raster/span_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vuro::raster {

namespace {

using offset = wide_point;

wide_point operator+(wide_point p, offset o) {
    return {p.x + o.x, p.y + o.y};
}

wide_point wide(point p) {
    return {p.x, p.y};
}

// A vector of the pen's geometry in whole pixels: a vector pointing right is rounded away from
// zero, any other to the nearest, halves up. With the polygon rule leaving out the right edge of
// a band, this lights as many pixels on both sides of the line.
offset whole_pixels(double vx, double vy) {
    if (vx > 0) {
        const double y = vy > 0 ? std::ceil(vy) : vy < 0 ? std::floor(vy) : 0.0;
        return {static_cast<std::int64_t>(std::ceil(vx)), static_cast<std::int64_t>(y)};
    }
    return {static_cast<std::int64_t>(std::floor(vx + 0.5)),
            static_cast<std::int64_t>(std::floor(vy + 0.5))};
}

// A square cap's vector along the line: rounded away from zero when it points down (and not
// straight down), else to the nearest, halves towards zero.
offset cap_pixels(double vx, double vy) {
    const auto away = [](double v) { return v > 0 ? std::ceil(v) : std::floor(v); };
    const auto nearest = [](double v) { return v > 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5); };
    if (vy > 0 && vx != 0)
        return {static_cast<std::int64_t>(away(vx)), static_cast<std::int64_t>(away(vy))};
    return {static_cast<std::int64_t>(nearest(vx)), static_cast<std::int64_t>(nearest(vy))};
}

} // namespace

band_frame band_frame_of(point from, point to, int width) {
    const double dx = static_cast<double>(std::int64_t{to.x} - from.x);
    const double dy = static_cast<double>(std::int64_t{to.y} - from.y);
    const double length = std::hypot(dx, dy);
    const double w = width;
    // A slanted band's sides and square caps lie a hair further out than half the width: where
    // they fall on a whole or half pixel exactly, they round as if just beyond it.
    const double outward = dx != 0 && dy != 0 ? 1 + 1e-9 : 1;
    const double nx = -dy / length * w / 2 * outward, ny = dx / length * w / 2 * outward;
    const double ux = dx / length * w / 2 * outward, uy = dy / length * w / 2 * outward;
    return {whole_pixels(nx, ny), whole_pixels(-nx, -ny), cap_pixels(-ux, -uy), cap_pixels(ux, uy)};
}

namespace {

void add_band(point from, point to, const wide_pen& pen, bool cap_start, bool cap_end, box clip,
              std::vector<span>& out) {
    const band_frame f = band_frame_of(from, to, pen.width);
    wide_point start = wide(from), end = wide(to);
    if (pen.cap == line_cap::square) {
        if (cap_start) start = start + f.before;
        if (cap_end) end = end + f.after;
    }
    const wide_point band[] = {start + f.left, end + f.left, end + f.right, start + f.right};
    scan_polygon(band, fill_rule::winding, clip, out);
}

} // namespace

// The corner where two segments meet: cut straight across (the four corners of the two bands at
// the vertex, taken crosswise), and for a miter the outer side carried on to where the two
// outer edges (through the bands' whole-pixel corners) meet, unless that lies beyond the miter
// limit.
void add_join(point before, point at, point after, const wide_pen& pen, box clip,
              std::vector<span>& out) {
    if (pen.join == line_join::round) {
        pen_circle(at, pen.width, clip, out);
        return;
    }
    const std::size_t bevel_start = out.size();
    band_frame in = band_frame_of(before, at, pen.width);
    // A segment along an axis meets the join a pixel short of the vertex: its corners there are
    // taken one pixel back along it.
    const std::int64_t in_dx = std::int64_t{at.x} - before.x, in_dy = std::int64_t{at.y} - before.y;
    if (in_dx == 0 || in_dy == 0) {
        const offset back{in_dx > 0 ? -1 : in_dx < 0 ? 1 : 0, in_dy > 0 ? -1 : in_dy < 0 ? 1 : 0};
        in.left = in.left + back;
        in.right = in.right + back;
    }
    const band_frame next = band_frame_of(at, after, pen.width);
    const wide_point v = wide(at);
    const wide_point bevel[] = {v + in.left, v + next.left, v + in.right, v + next.right};
    scan_polygon(bevel, fill_rule::winding, clip, out);
    if (pen.join != line_join::miter) return;
    // The miter comes as a run of spans of its own.
    const std::size_t miter_start = out.size();
    const double ax = static_cast<double>(std::int64_t{at.x} - before.x);
    const double ay = static_cast<double>(std::int64_t{at.y} - before.y);
    const double bx = static_cast<double>(std::int64_t{after.x} - at.x);
    const double by = static_cast<double>(std::int64_t{after.y} - at.y);
    const double turn = ax * by - ay * bx;
    if (turn == 0) return;
    const offset in_outer = turn > 0 ? in.right : in.left;
    const offset next_outer = turn > 0 ? next.right : next.left;
    // Where the outer edges of the two bands (through their whole-pixel corners) meet.
    const double ex = static_cast<double>(next_outer.x - in_outer.x);
    const double ey = static_cast<double>(next_outer.y - in_outer.y);
    const double t = (ex * by - ey * bx) / turn;
    const double tx = static_cast<double>(in_outer.x) + t * ax;
    const double ty = static_cast<double>(in_outer.y) + t * ay;
    // The limit holds the tip, before it is rounded, within so many half widths of the vertex.
    if (!(std::hypot(tx, ty) <= pen.miter_limit * (pen.width / 2.0))) return;
    const offset tip{static_cast<std::int64_t>(std::floor(tx + 0.5)),
                     static_cast<std::int64_t>(std::floor(ty + 0.5))};
    const wide_point miter[] = {v, v + in_outer, v + tip, v + next_outer};
    scan_polygon(miter, fill_rule::winding, clip, out);
    // Both as one sorted run.
    const auto at_index = [&](std::size_t i) {
        return out.begin() + static_cast<std::ptrdiff_t>(i);
    };
    std::inplace_merge(
        at_index(bevel_start), at_index(miter_start), out.end(),
        [](const span& a, const span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
}

namespace {

// The rows of the circle of a box of one size, each as the columns it covers counted from the
// box's left: the same for every box of that size. The last size asked for is kept, as every
// cap and join of a pen is the same circle.
struct circle_rows {
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> runs; // one per row, from the top
};

const std::vector<std::pair<int, int>>& circle_of(int width, int height) {
    thread_local circle_rows kept;
    if (kept.width != width || kept.height != height) {
        kept.runs.clear();
        const box b{0, 0, width, height};
        visit_ellipse_interior(b, b, [&](int, int x0, int x1) { kept.runs.emplace_back(x0, x1); });
        kept.width = width;
        kept.height = height;
    }
    return kept.runs;
}

} // namespace

void pen_circle(point centre, int width, box clip, std::vector<span>& out) {
    const std::int64_t left = std::int64_t{centre.x} - width / 2;
    const std::int64_t top = std::int64_t{centre.y} - width / 2;
    const box bounds{static_cast<int>(std::max<std::int64_t>(left, INT32_MIN)),
                     static_cast<int>(std::max<std::int64_t>(top, INT32_MIN)),
                     static_cast<int>(std::min<std::int64_t>(left + width, INT32_MAX)),
                     static_cast<int>(std::min<std::int64_t>(top + width, INT32_MAX))};
    const box b = intersect(bounds, clip);
    if (bounds.width() < 3 || bounds.height() < 3) {
        for (int y = b.top; y < b.bottom; ++y) out.push_back({y, b.left, b.right});
        return;
    }
    if (b.empty()) return;
    // A circle taller than any surface is worked out for its visible rows only, and not kept:
    // kept whole, a pen millions of pixels wide would hold on to its every row.
    constexpr std::int64_t largest_kept = 1 << 12;
    if (bounds.height() > largest_kept) {
        visit_ellipse_interior(bounds, b, [&](int y, int x0, int x1) {
            out.push_back({y, x0, x1});
        });
        return;
    }
    const auto& runs = circle_of(bounds.width(), bounds.height());
    for (int y = b.top; y < b.bottom; ++y) {
        const auto [x0, x1] = runs[static_cast<std::size_t>(y - bounds.top)];
        out.push_back({y, std::max(bounds.left + x0, b.left), std::min(bounds.left + x1, b.right)});
    }
}

namespace {

// The pieces of the stroke (bands, caps, joins), one after another in `pixels`, each sorted row
// by row; piece k ends before ends[k].
void stroke_pieces(std::span<const point> points, bool closed, const wide_pen& pen, box clip,
                   std::vector<span>& pixels, std::vector<std::size_t>& ends) {
    thread_local std::vector<point> path;
    const scratch_scope trim(path);
    path.clear();
    for (const point p : points)
        if (path.empty() || !(path.back() == p)) path.push_back(p);
    if (closed && path.size() > 1 && path.front() == path.back()) path.pop_back();
    const auto piece_done = [&] {
        if (ends.empty() || ends.back() != pixels.size()) ends.push_back(pixels.size());
    };
    if (path.size() == 1) {
        if (pen.cap == line_cap::round) pen_circle(path[0], pen.width, clip, pixels);
        piece_done();
        return;
    }
    const std::size_t segments = closed ? path.size() : path.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const point from = path[i], to = path[(i + 1) % path.size()];
        add_band(from, to, pen, !closed && i == 0, !closed && i + 1 == segments, clip, pixels);
        piece_done();
    }
    if (!closed && pen.cap == line_cap::round) {
        pen_circle(path.front(), pen.width, clip, pixels);
        piece_done();
        pen_circle(path.back(), pen.width, clip, pixels);
        piece_done();
    }
    const std::size_t first_join = closed ? 0 : 1;
    const std::size_t last_join = closed ? path.size() : path.size() - 1;
    const std::size_t n = path.size();
    for (std::size_t i = first_join; i < last_join; ++i) {
        add_join(path[(i + n - 1) % n], path[i], path[(i + 1) % n], pen, clip, pixels);
        piece_done();
    }
}

} // namespace

void stroke_wide(std::span<const point> points, bool closed, const wide_pen& pen, box clip,
                 std::vector<span>& out) {
    thread_local std::vector<span> pixels;
    thread_local std::vector<std::size_t> ends;
    const scratch_scope trim(pixels, ends);
    pixels.clear();
    ends.clear();
    stroke_pieces(points, closed, pen, clip, pixels, ends);
    merge_sorted_runs(pixels, ends);
    out.insert(out.end(), pixels.begin(), pixels.end());
}

void stroke_wide_overlapping(std::span<const point> points, bool closed, const wide_pen& pen,
                             box clip, std::vector<span>& out) {
    thread_local std::vector<std::size_t> ends;
    const scratch_scope trim(ends);
    ends.clear();
    stroke_pieces(points, closed, pen, clip, out, ends);
}

} // namespace vuro::raster
