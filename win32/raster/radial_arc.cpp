#include "raster/radial_arc.h"
#include "raster/ellipse.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vuro::raster {

namespace {

struct frame {
    double cx, cy, rx, ry;
};

frame frame_of(box b) {
    // The outline's pixels run from left to right - 1: its centre lies half a pixel left of the
    // box's middle for an even width.
    return {(static_cast<double>(b.left) + b.right - 1) / 2,
            (static_cast<double>(b.top) + b.bottom - 1) / 2, static_cast<double>(b.width()) / 2,
            static_cast<double>(b.height()) / 2};
}

// The angle of (x, y) counter-clockwise from east, on the ellipse scaled to a circle, in
// [0, 2 pi).
double angle_of(const frame& f, double x, double y) {
    double a = std::atan2(-(y - f.cy) / f.ry, (x - f.cx) / f.rx);
    if (a < 0) a += 2 * std::numbers::pi;
    return a;
}

// Whether a pixel lies exactly on the ray from the outline's centre through a point, in exact
// integer arithmetic on doubled coordinates.
class ray_test {
  public:
    ray_test(box b, double x, double y)
        : twice_cx_(std::int64_t{b.left} + b.right - 1),
          twice_cy_(std::int64_t{b.top} + b.bottom - 1),
          dx_(2 * static_cast<std::int64_t>(x) - twice_cx_),
          dy_(2 * static_cast<std::int64_t>(y) - twice_cy_),
          integral_(x == std::floor(x) && y == std::floor(y) && std::fabs(x) < 0x1p40 &&
                    std::fabs(y) < 0x1p40) {}
    bool operator()(point p) const {
        if (!integral_ || (dx_ == 0 && dy_ == 0)) return false;
        const wide px = 2 * std::int64_t{p.x} - twice_cx_, py = 2 * std::int64_t{p.y} - twice_cy_;
        return px * dy_ == py * dx_ && px * dx_ + py * dy_ > 0;
    }
    // Whether the ray is horizontal and the pixel on it.
    bool on_axis(point p) const { return dy_ == 0 && (*this)(p); }

  private:
    __extension__ typedef __int128 wide;
    std::int64_t twice_cx_, twice_cy_, dx_, dy_;
    bool integral_;
};

// The nearest whole number, held to the int range: a box may span it whole.
int nearest_int(double v) {
    return static_cast<int>(std::clamp(std::floor(v + 0.5), double{INT_MIN}, double{INT_MAX}));
}

} // namespace

point arc_centre(box b) {
    return {static_cast<int>((std::int64_t{b.left} + b.right) / 2),
            static_cast<int>((std::int64_t{b.top} + b.bottom) / 2)};
}

point arc_end(box b, double x, double y) {
    const frame f = frame_of(b);
    const double ex = (static_cast<double>(b.width()) - 1) / 2;
    const double ey = (static_cast<double>(b.height()) - 1) / 2;
    const double dx = x - f.cx, dy = y - f.cy;
    if ((dx == 0 && dy == 0) || ex <= 0 || ey <= 0) {
        // The last column; a box of no width at INT_MIN has none left of its edge.
        const int last = b.right == INT_MIN ? b.right : b.right - 1;
        return {last, static_cast<int>(f.cy)};
    }
    const double k = 1 / std::sqrt(dx * dx / (ex * ex) + dy * dy / (ey * ey));
    return {static_cast<int>(std::floor(f.cx + dx * k + 0.5)),
            static_cast<int>(std::floor(f.cy + dy * k + 0.5))};
}

bool lists_whole_outline(box bounds) {
    return bounds.width() + bounds.height() <= whole_outline_limit;
}

std::vector<point> arc_samples(const radial_arc& arc, int count) {
    const frame f = frame_of(arc.bounds);
    const double two_pi = 2 * std::numbers::pi;
    const double from = angle_of(f, arc.start_x, arc.start_y);
    const double to = angle_of(f, arc.end_x, arc.end_y);
    double sweep = arc.clockwise ? from - to : to - from;
    while (sweep <= 0) sweep += two_pi;
    const double ex = (static_cast<double>(arc.bounds.width()) - 1) / 2;
    const double ey = (static_cast<double>(arc.bounds.height()) - 1) / 2;
    std::vector<point> out;
    for (int i = 0; i <= count; ++i) {
        const double a = from + (arc.clockwise ? -sweep : sweep) * i / count;
        out.push_back({nearest_int(f.cx + ex * std::cos(a)), nearest_int(f.cy - ey * std::sin(a))});
    }
    return out;
}

arc_outline::arc_outline(box bounds, box clip)
    : bounds_(bounds), clip_(clip), whole_(lists_whole_outline(bounds)) {
    const std::vector<point> outline = ellipse_pixels(bounds, whole_ ? bounds : clip);
    const frame f = frame_of(bounds);
    by_angle_.reserve(outline.size());
    for (const point p : outline) by_angle_.push_back({angle_of(f, p.x, p.y), p});
    std::sort(by_angle_.begin(), by_angle_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first
                   ? a.first < b.first
                   : (a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x);
    });
}

bool arc_outline::serves(box bounds, box clip) const {
    return bounds == bounds_ && (whole_ || clip == clip_);
}

std::vector<point> arc_outline::pixels(const radial_arc& arc, bool stop_short) const {
    std::vector<point> result;
    if (by_angle_.empty()) return result;
    const frame f = frame_of(arc.bounds);
    const double two_pi = 2 * std::numbers::pi;
    double from = angle_of(f, arc.start_x, arc.start_y), to = angle_of(f, arc.end_x, arc.end_y);
    if (arc.start_x == f.cx && arc.start_y == f.cy) from = 0;
    if (arc.end_x == f.cx && arc.end_y == f.cy) to = 0;
    double sweep = arc.clockwise ? from - to : to - from;
    while (sweep <= 0) sweep += two_pi;
    while (sweep > two_pi) sweep -= two_pi;
    // The pixels from the start ray on, in angle order (backwards for a clockwise arc), as far
    // as the sweep reaches; the outline is sorted by angle once.
    const std::size_t n = by_angle_.size();
    const auto at_or_after = static_cast<std::size_t>(
        std::lower_bound(by_angle_.begin(), by_angle_.end(), from,
                         [](const auto& e, double a) { return e.first < a; }) -
        by_angle_.begin());
    const auto distance = [&](double angle) {
        double d = arc.clockwise ? from - angle : angle - from;
        while (d < 0) d += two_pi;
        while (d >= two_pi) d -= two_pi;
        return d;
    };
    // The entry k steps from `first` in the arc's direction.
    const auto entry = [&](std::size_t first, std::size_t k) -> const point& {
        return by_angle_[arc.clockwise ? (first + n - k % n) % n : (first + k) % n].second;
    };
    std::size_t first = at_or_after % n;
    if (arc.clockwise)
        first = (static_cast<std::size_t>(
                     std::upper_bound(by_angle_.begin(), by_angle_.end(), from,
                                      [](double a, const auto& e) { return a < e.first; }) -
                     by_angle_.begin()) +
                 n - 1) %
                n;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& e = by_angle_[arc.clockwise ? (first + n - k) % n : (first + k) % n];
        if (!(distance(e.first) < sweep)) break;
        result.push_back(e.second);
    }
    // A pixel exactly on a ray counts as lying a hair west of its centre: where the arc runs
    // east (the lower half counter-clockwise, the upper half clockwise) it is reached before the
    // ray, elsewhere after it; an arc of one pixel before such an end pixel does not keep it.
    // On the horizontal axis the pixel lies within the arc at the start ray, and at the end ray
    // too where that points east.
    const ray_test on_start(arc.bounds, arc.start_x, arc.start_y);
    const ray_test on_end(arc.bounds, arc.end_x, arc.end_y);
    const auto runs_east = [&](point p) {
        const std::int64_t twice_y = 2 * std::int64_t{p.y};
        const std::int64_t twice_cy = std::int64_t{arc.bounds.top} + arc.bounds.bottom - 1;
        return arc.clockwise ? twice_y < twice_cy : twice_y > twice_cy;
    };
    const auto east_of_centre = [&](point p) {
        return 2 * std::int64_t{p.x} > std::int64_t{arc.bounds.left} + arc.bounds.right - 1;
    };
    std::size_t dropped = 0;
    if (!result.empty() && on_start(result.front()) && runs_east(result.front())) {
        result.erase(result.begin());
        dropped = 1;
    } else if (result.size() < n && on_start(entry(first, n - 1)) &&
               !runs_east(entry(first, n - 1))) {
        result.insert(result.begin(), entry(first, n - 1));
    }
    if (!result.empty() && on_end(result.back()) && !runs_east(result.back()) &&
        !(on_end.on_axis(result.back()) && east_of_centre(result.back()))) {
        result.pop_back();
    } else {
        const point next = entry(first, result.size() + dropped);
        if (on_end(next) && ((result.size() >= 2 && runs_east(next)) ||
                             (on_end.on_axis(next) && east_of_centre(next))))
            result.push_back(next);
    }
    // The arc stops short of its end point, as a line does: the outline pixel nearest where the
    // end ray meets the ellipse, among the last few, and those after it are left out, even when
    // that pixel is the first and nothing is left; an arc of coinciding rays is the whole
    // outline.
    const point end = arc_end(arc.bounds, arc.end_x, arc.end_y);
    std::size_t cut = result.size();
    double nearest = 1.5;
    for (std::size_t i = result.size() > 3 ? result.size() - 3 : 0; i < result.size(); ++i) {
        const double d = std::hypot(result[i].x - end.x, result[i].y - end.y);
        if (d < nearest) nearest = d, cut = i;
    }
    if (stop_short) result.resize(cut);
    return result;
}

std::vector<point> arc_pixels(const radial_arc& arc, box clip) {
    return arc_outline(arc.bounds, clip).pixels(arc, true);
}

} // namespace vuro::raster
