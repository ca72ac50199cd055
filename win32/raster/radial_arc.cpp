#include "raster/radial_arc.h"
#include "raster/ellipse.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vuro::raster {

namespace {

__extension__ typedef __int128 wide;

using entry = arc_outline::entry;

// A direction (y upwards) that lies a hair off its axis one way or the other: the sign of each
// coordinate, none of them 0 but where the direction lies exactly on the horizontal axis.
int quarter_of(int sx, int sy) {
    if (sx > 0) return sy >= 0 ? 0 : 3;
    if (sx < 0) return sy > 0 ? 1 : 2;
    if (sy > 0) return 1;
    return sy < 0 ? 3 : 0;
}

int sign(wide v) {
    return (v > 0) - (v < 0);
}

struct quarters {
    std::int64_t left, top, width, height;

    [[nodiscard]] bool right_half(point p) const {
        return 2 * std::int64_t{p.x} >= 2 * left + width - 1;
    }
    [[nodiscard]] bool lower_half(point p) const {
        return 2 * std::int64_t{p.y} >= 2 * top + height - 1;
    }

    [[nodiscard]] entry entry_of(point p) const {
        const bool right = right_half(p), low = lower_half(p);
        const std::int64_t cx = left + (right ? width / 2 : (width - 1) / 2);
        const std::int64_t cy = top + (low ? height / 2 : (height - 1) / 2);
        const std::int64_t dx = p.x - cx, dy = cy - p.y;
        // A hair west; the two east pixels of an even height a hair off the axis, each on its
        // own side.
        const int sx = dx > 0 ? 1 : -1;
        int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
        if (dy == 0 && dx > 0 && height % 2 == 0) sy = low ? -1 : 1;
        const int order = right ? (low ? 3 : 0) : (low ? 2 : 1);
        return {p, quarter_of(sx, sy), dx, dy, order};
    }

    // The ray's origin: the lower right quarter's centre.
    [[nodiscard]] std::int64_t origin_x() const { return left + width / 2; }
    [[nodiscard]] std::int64_t origin_y() const { return top + height / 2; }
};

quarters quarters_of(box b) {
    return {b.left, b.top, std::int64_t{b.right} - b.left, std::int64_t{b.bottom} - b.top};
}

bool before(const entry& a, const entry& b) {
    if (a.quarter != b.quarter) return a.quarter < b.quarter;
    const wide cross = wide{a.dx} * b.dy - wide{a.dy} * b.dx;
    if (cross != 0) return cross > 0;
    if (a.order != b.order) return a.order < b.order;
    // Pixels of one direction from their centre, on a row or column through it, in walk order:
    // counter-clockwise the upper quarters run left, the lower ones right; the left quarters
    // run down, the right ones up.
    if (a.p.x != b.p.x) return a.order <= 1 ? a.p.x > b.p.x : a.p.x < b.p.x;
    return a.order == 1 || a.order == 2 ? a.p.y < b.p.y : a.p.y > b.p.y;
}

// A ray from the origin, y upwards.
struct ray {
    std::int64_t x, y;
    int quarter;
    bool even_height;
};

ray ray_of(const quarters& q, std::int64_t x, std::int64_t y) {
    std::int64_t rx = x - q.origin_x(), ry = q.origin_y() - y;
    // A ray from the origin itself points due east.
    if (rx == 0 && ry == 0) rx = 1;
    return {rx, ry, quarter_of((rx > 0) - (rx < 0), (ry > 0) - (ry < 0)), q.height % 2 == 0};
}

// Whether the pixel's direction lies before the ray counter-clockwise (-1), on it (0) or past
// it (1).
int side(const entry& e, const ray& r) {
    if (e.quarter != r.quarter) return e.quarter < r.quarter ? -1 : 1;
    const wide cross = wide{r.x} * e.dy - wide{r.y} * e.dx;
    if (cross != 0) return sign(cross);
    // Moved a hair west, the pixel turns the way the ray points up or down.
    if (r.y != 0) return r.y > 0 ? 1 : -1;
    if (e.dy == 0 && e.dx > 0 && r.even_height) {
        const int off_axis = e.quarter == 3 ? -1 : 1;
        return r.x > 0 ? off_axis : -off_axis;
    }
    return 0;
}

// The index where the walk is at or past the ray (strictly past, if `strict`), in the list
// sorted counter-clockwise.
std::size_t reach(const std::vector<entry>& list, const ray& r, bool clockwise, bool strict) {
    const std::size_t n = list.size();
    if (!clockwise) {
        const auto it = std::partition_point(list.begin(), list.end(), [&](const entry& e) {
            const int s = side(e, r);
            return strict ? s <= 0 : s < 0;
        });
        const auto i = static_cast<std::size_t>(it - list.begin());
        return i == n ? 0 : i;
    }
    const auto it = std::partition_point(list.begin(), list.end(), [&](const entry& e) {
        const int s = side(e, r);
        return strict ? s < 0 : s <= 0;
    });
    const auto i = static_cast<std::size_t>(it - list.begin());
    return i == 0 ? n - 1 : i - 1;
}

struct frame {
    double cx, cy, rx, ry;
};

frame frame_of(box b) {
    return {(static_cast<double>(b.left) + b.right - 1) / 2,
            (static_cast<double>(b.top) + b.bottom - 1) / 2, static_cast<double>(b.width()) / 2,
            static_cast<double>(b.height()) / 2};
}

double angle_of(const frame& f, double x, double y) {
    double a = std::atan2(-(y - f.cy) / f.ry, (x - f.cx) / f.rx);
    if (a < 0) a += 2 * std::numbers::pi;
    return a;
}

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
    // On the ellipse through the box's edges, around the middle of the box.
    const double cx = (static_cast<double>(b.left) + b.right) / 2;
    const double cy = (static_cast<double>(b.top) + b.bottom) / 2;
    const double ex = static_cast<double>(b.width()) / 2, ey = static_cast<double>(b.height()) / 2;
    const double dx = x - cx, dy = y - cy;
    if ((dx == 0 && dy == 0) || ex <= 0 || ey <= 0) {
        // The last column; a box of no width at INT_MIN has none left of its edge.
        const int last = b.right == INT_MIN ? b.right : b.right - 1;
        return {last, nearest_int(cy)};
    }
    const double k = 1 / std::sqrt(dx * dx / (ex * ex) + dy * dy / (ey * ey));
    return {nearest_int(cx + dx * k), nearest_int(cy + dy * k)};
}

bool lists_whole_outline(box bounds) {
    return std::int64_t{bounds.width()} + bounds.height() <= whole_outline_limit;
}

std::vector<point> arc_samples(const radial_arc& arc, int count) {
    const frame f = frame_of(arc.bounds);
    const double two_pi = 2 * std::numbers::pi;
    const double from =
        angle_of(f, static_cast<double>(arc.start_x), static_cast<double>(arc.start_y));
    const double to = angle_of(f, static_cast<double>(arc.end_x), static_cast<double>(arc.end_y));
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

namespace {

// The first row of the quarter, counted up from the bottom edge, where the walk along the centre
// column would step left if it were not held to the column: the outline's climb up that column
// to the top row goes on only that far along an arc. H when it climbs all the way.
std::int64_t turning_row(std::int64_t width, std::int64_t height) {
    // Every factor is below 2^64 and each product below 2^128, unsigned: the box is at least 3
    // wide, so the room left of the column is positive, and rows of the upper half keep y >= 0.
    __extension__ typedef unsigned __int128 wide_unsigned;
    const wide_unsigned a = static_cast<wide_unsigned>(width - 1);
    const wide_unsigned b = static_cast<wide_unsigned>(height - 1);
    const wide_unsigned offset = width % 2 == 0 ? 0 : 1; // (x - 1)^2 for x = 2 (W/2) - A
    const wide_unsigned room = a * a - 1 - offset;
    const auto turns = [&](std::int64_t v) {
        const wide_unsigned y2 = static_cast<wide_unsigned>(2 * v - (height - 1) + 2);
        return a * a * (y2 * y2) >= b * b * room;
    };
    std::int64_t lo = height / 2, hi = height; // turns(hi) is taken as true
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (turns(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Whether a pixel of the outline lies on a climb along a centre column past the row where the
// walk turns: the tips of tall narrow boxes, which an arc does not reach.
class climb_tips {
  public:
    climb_tips(box b, const std::vector<point>& outline) : b_(b) {
        const std::int64_t w = std::int64_t{b.right} - b.left, h = std::int64_t{b.bottom} - b.top;
        if (w < 3 || h < 3) return;
        const std::int64_t turn = turning_row(w, h);
        const std::int64_t columns[2] = {b.left + (w - 1) / 2, b.left + w / 2};
        for (int i = 0; i < 2; ++i) {
            std::vector<std::int64_t> rows;
            for (const point p : outline)
                if (p.x == columns[i]) rows.push_back(p.y);
            std::sort(rows.begin(), rows.end());
            column& c = columns_[i];
            c.x = columns[i];
            // The runs down from the top row and up from the bottom row; a climb stops at the
            // turning row or, arriving past it, where it arrived.
            std::int64_t y = b.top;
            while (std::binary_search(rows.begin(), rows.end(), y + 1) &&
                   2 * (y + 1) < 2 * std::int64_t{b.top} + h - 1)
                ++y;
            if (std::binary_search(rows.begin(), rows.end(), std::int64_t{b.top}))
                c.upper_from = std::min(y, std::int64_t{b.bottom} - 1 - turn);
            y = std::int64_t{b.bottom} - 1;
            while (std::binary_search(rows.begin(), rows.end(), y - 1) &&
                   2 * (y - 1) > 2 * std::int64_t{b.top} + h - 1)
                --y;
            if (std::binary_search(rows.begin(), rows.end(), std::int64_t{b.bottom} - 1))
                c.lower_to = std::max(y, b.top + turn);
            any_ = any_ || c.upper_from > b.top || c.lower_to < std::int64_t{b.bottom} - 1;
        }
    }
    [[nodiscard]] bool any() const { return any_; }
    [[nodiscard]] bool operator()(point p) const {
        for (const column& c : columns_)
            if (p.x == c.x && (p.y < c.upper_from || p.y > c.lower_to)) return true;
        return false;
    }

  private:
    struct column {
        std::int64_t x = 0;
        std::int64_t upper_from = INT64_MIN, lower_to = INT64_MAX;
    };
    box b_;
    column columns_[2];
    bool any_ = false;
};

// On the axes of an odd width or height two quarters share their pixels, and a run of several
// pixels there, all in one direction from the centre, is walked out by one quarter and back by
// the next: the arc passes it twice, and stops on the way back.
bool walk_runs_twice(box b, std::vector<entry>& list, std::size_t& east_turn) {
    const std::int64_t twice_cx = std::int64_t{b.left} + b.right - 1;
    const std::int64_t twice_cy = std::int64_t{b.top} + b.bottom - 1;
    const bool odd_w = (std::int64_t{b.right} - b.left) % 2 != 0;
    const bool odd_h = (std::int64_t{b.bottom} - b.top) % 2 != 0;
    const auto on_shared_axis = [&](const entry& e) {
        return (odd_h && e.dy == 0 && 2 * std::int64_t{e.p.y} == twice_cy) ||
               (odd_w && e.dx == 0 && 2 * std::int64_t{e.p.x} == twice_cx);
    };
    const auto same_direction = [](const entry& a, const entry& b) {
        return a.quarter == b.quarter && wide{a.dx} * b.dy == wide{a.dy} * b.dx;
    };
    std::vector<entry> out;
    bool doubled = false;
    for (std::size_t i = 0; i < list.size();) {
        std::size_t j = i + 1;
        if (on_shared_axis(list[i]))
            while (j < list.size() && on_shared_axis(list[j]) && same_direction(list[i], list[j]))
                ++j;
        if (j - i < 2) {
            out.push_back(list[i++]);
            continue;
        }
        doubled = true;
        // East and north runs are walked out first and come back; west and south ones come in
        // from their far end first.
        const entry& e = list[i];
        const bool out_first = (e.dy == 0 && e.dx > 0) || (e.dx == 0 && e.dy > 0);
        if (out_first) {
            out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(i),
                       list.begin() + static_cast<std::ptrdiff_t>(j));
            if (e.dy == 0) east_turn = out.size() - 1;
            for (std::size_t k = j - 1; k > i; --k) out.push_back(list[k - 1]);
        } else {
            for (std::size_t k = j - 1; k > i; --k) out.push_back(list[k]);
            out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(i),
                       list.begin() + static_cast<std::ptrdiff_t>(j));
        }
        i = j;
    }
    if (doubled) list = std::move(out);
    return doubled;
}

// The outline of a box 2 pixels wide or high, which the ellipse figure fills whole: the quarter
// walk itself, from the middle row of the right edge left and up while it stays in the quarter,
// and its mirror images. A box 2 wide keeps only pixels of its middle rows.
std::vector<point> thin_outline(box b, box clip) {
    const std::int64_t w = std::int64_t{b.right} - b.left, h = std::int64_t{b.bottom} - b.top;
    const wide a = w - 1, bb = h - 1;
    const std::int64_t centre = w / 2, top = h - 1;
    std::int64_t u = w - 1, v = h / 2;
    std::vector<point> out;
    const auto add = [&](std::int64_t x, std::int64_t y) {
        const point p{static_cast<int>(x), static_cast<int>(y)};
        if (clip.contains(p.x, p.y)) out.push_back(p);
    };
    while (v <= top) {
        for (const std::int64_t x : {b.left + u, b.left + w - 1 - u})
            for (const std::int64_t y : {std::int64_t{b.bottom} - 1 - v, b.top + v}) add(x, y);
        const wide x = 2 * wide{u} - a, y = 2 * wide{v} - bb;
        const wide e = bb * bb * (x - 2) * (x - 2) + a * a * (y + 2) * (y + 2) - a * a * bb * bb;
        const bool left = 2 * e >= 4 * bb * bb * (1 - x), up = 2 * e <= 4 * a * a * (1 + y);
        if (u == centre && left) break;
        if (left) --u;
        if (up) ++v;
        if (u < centre) break;
    }
    std::sort(out.begin(), out.end(),
              [](point p, point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

arc_outline::arc_outline(box bounds, box clip)
    : bounds_(bounds), clip_(clip), whole_(lists_whole_outline(bounds)) {
    const bool thin = whole_ && std::min(bounds.width(), bounds.height()) == 2;
    const std::vector<point> outline =
        thin ? thin_outline(bounds, bounds) : ellipse_pixels(bounds, whole_ ? bounds : clip);
    const quarters q = quarters_of(bounds);
    entries_.reserve(outline.size());
    for (const point p : outline) entries_.push_back(q.entry_of(p));
    std::sort(entries_.begin(), entries_.end(), before);
    const climb_tips tips(bounds, outline);
    std::vector<entry> arc_list;
    if (tips.any()) {
        for (const entry& e : entries_)
            if (!tips(e.p)) arc_list.push_back(e);
    } else {
        arc_list = entries_;
    }
    if (walk_runs_twice(bounds, arc_list, east_turn_) || tips.any()) {
        arc_entries_ = std::move(arc_list);
        tipless_ = true;
    }
}

bool arc_outline::serves(box bounds, box clip) const {
    return bounds == bounds_ && (whole_ || clip == clip_);
}

std::vector<point> arc_outline::whole(bool clockwise) const {
    std::vector<point> out;
    out.reserve(entries_.size());
    if (!clockwise) {
        for (const entry& e : entries_) out.push_back(e.p);
        return out;
    }
    // Clockwise from due east: a pixel exactly there first, then down the lower right quarter.
    const std::size_t n = entries_.size();
    const bool on_axis = n && entries_[0].quarter == 0 && entries_[0].dy == 0;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(entries_[(on_axis ? n - i : n - 1 - i) % n].p);
    return out;
}

arc_walk arc_outline::walk(const radial_arc& arc) const {
    arc_walk result;
    const quarters q = quarters_of(bounds_);
    const ray start = ray_of(q, arc.start_x, arc.start_y);
    const ray end = ray_of(q, arc.end_x, arc.end_y);
    const std::vector<entry>& list = tipless_ ? arc_entries_ : entries_;
    const std::size_t n = list.size();
    if (n == 0) return result;
    // An end ray due east is reached only past the pixels on it.
    const bool east_end = end.y == 0 && end.x > 0;
    std::size_t first = reach(list, start, arc.clockwise, false);
    std::size_t stop = reach(list, end, arc.clockwise, east_end);
    // A ray due east meets a run walked twice at its far end, where the walk turns back: an arc
    // starts there, and stops there.
    if (east_turn_ != npos) {
        if (start.y == 0 && start.x > 0) first = east_turn_;
        if (east_end) stop = (east_turn_ + (arc.clockwise ? n - 1 : 1)) % n;
    }
    std::size_t steps = arc.clockwise ? (first + n - stop) % n : (stop + n - first) % n;
    if (steps == 0) steps = n;
    // Both rays due east: a whole turn, which an odd height's east pixel ends as it began.
    if (east_end && start.y == 0 && start.x > 0) steps = n + (q.height % 2);
    const auto at = [&](std::size_t k) -> const entry& {
        return list[arc.clockwise ? (first + n - k % n) % n : (first + k) % n];
    };
    result.pixels.reserve(steps - 1);
    for (std::size_t k = 0; k + 1 < steps; ++k) result.pixels.push_back(at(k).p);
    const entry& last = at(steps - 1);
    bool last_is_the_end = true;
    if (!whole_) {
        // Only the clip's pixels are listed: the listed pixel before the end ray is the last
        // before it only if the outline pixel that follows it is not before the ray.
        const point p = last.p;
        const box around{p.x == INT_MIN ? p.x : p.x - 1, p.y == INT_MIN ? p.y : p.y - 1,
                         p.x == INT_MAX ? p.x : p.x + 2, p.y == INT_MAX ? p.y : p.y + 2};
        bool found = false;
        entry next{};
        for (const point o : ellipse_pixels(bounds_, around)) {
            const entry e = q.entry_of(o);
            const bool after = arc.clockwise ? before(e, last) : before(last, e);
            if (!after) continue;
            const bool nearer = !found || (arc.clockwise ? before(next, e) : before(e, next));
            if (nearer) next = e, found = true;
        }
        const int s = found ? side(next, end) : 1;
        last_is_the_end = arc.clockwise ? (east_end ? s < 0 : s <= 0) : (east_end ? s > 0 : s >= 0);
        if (!last_is_the_end) result.pixels.push_back(last.p);
    }
    if (last_is_the_end) {
        result.has_last = true;
        result.last = last.p;
    }
    return result;
}

std::vector<point> arc_pixels(const radial_arc& arc, box clip) {
    return arc_outline(arc.bounds, clip).walk(arc).pixels;
}

} // namespace vuro::raster
