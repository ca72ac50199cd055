#include "raster/line_raster.h"

#include <algorithm>
#include <cstdint>

namespace vuro::raster {

namespace {

__extension__ using wide = __int128;

wide ceil_div(wide num, wide den) {
    wide q = num / den;
    if (num % den != 0 && (num > 0) == (den > 0)) ++q;
    return q;
}

// Step i of a line with n steps whose minor axis moves by `minor_delta`: the minor offset from
// the start, the exact value i * minor_delta / n rounded half down.
std::int64_t minor_offset(std::int64_t i, std::int64_t n, std::int64_t minor_delta) {
    return static_cast<std::int64_t>(ceil_div(2 * wide{i} * minor_delta - n, 2 * wide{n}));
}

// The first step in [lo, hi] at which holds(i) becomes true (hi + 1 if never); holds is false
// and then true.
template <class Pred> std::int64_t first_true(std::int64_t lo, std::int64_t hi, Pred holds) {
    std::int64_t no = lo - 1;
    std::int64_t yes = hi + 1;
    while (yes - no > 1) {
        const std::int64_t mid = no + (yes - no) / 2;
        (holds(mid) ? yes : no) = mid;
    }
    return yes;
}

struct axis {
    std::int64_t start, delta, clip_lo, clip_hi; // clip_hi exclusive
};

// The steps [lo, hi] of an axis that moves one unit per step and lands inside its clip range.
bool major_range(const axis& a, std::int64_t n, std::int64_t& lo, std::int64_t& hi) {
    const std::int64_t sign = a.delta > 0 ? 1 : -1;
    // position(i) = start + sign * i
    std::int64_t first = sign > 0 ? a.clip_lo - a.start : a.start - (a.clip_hi - 1);
    std::int64_t last = sign > 0 ? a.clip_hi - 1 - a.start : a.start - a.clip_lo;
    lo = std::max<std::int64_t>(first, 0);
    hi = std::min<std::int64_t>(last, n - 1);
    return lo <= hi;
}

} // namespace

line_steps::line_steps(point from, point to, box clip) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    n_ = std::max(adx, ady);
    if (clip.empty() || n_ == 0) return;
    x_major_ = adx >= ady;
    const axis major = x_major_ ? axis{from.x, dx, clip.left, clip.right}
                                : axis{from.y, dy, clip.top, clip.bottom};
    const axis minor = x_major_ ? axis{from.y, dy, clip.top, clip.bottom}
                                : axis{from.x, dx, clip.left, clip.right};
    major_start_ = major.start;
    major_step_ = major.delta > 0 ? 1 : -1;
    minor_start_ = minor.start;
    minor_delta_ = minor.delta;
    // A line whose box lies inside the clip is visible from end to end.
    if (std::min(from.x, to.x) >= clip.left && std::max(from.x, to.x) < clip.right &&
        std::min(from.y, to.y) >= clip.top && std::max(from.y, to.y) < clip.bottom) {
        first_ = 0;
        last_ = n_ - 1;
        return;
    }
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    if (!major_range(major, n_, lo, hi)) return;
    // The minor coordinate is monotonic in the step, so the steps inside its clip range are
    // one interval, found by bisection.
    const bool rising = minor.delta >= 0;
    const auto before_range = [&](std::int64_t i) {
        return rising ? minor_at(i) >= minor.clip_lo : minor_at(i) < minor.clip_hi;
    };
    const auto past_range = [&](std::int64_t i) {
        return rising ? minor_at(i) >= minor.clip_hi : minor_at(i) < minor.clip_lo;
    };
    lo = first_true(lo, hi, before_range);
    hi = first_true(lo, hi, past_range) - 1;
    first_ = lo;
    last_ = hi;
}

std::int64_t line_steps::minor_at(std::int64_t i) const {
    return minor_start_ + minor_offset(i, n_, minor_delta_);
}

line_steps::cursor line_steps::cursor_at(std::int64_t i) const {
    cursor c;
    c.x_major_ = x_major_;
    c.major_ = major_start_ + major_step_ * i;
    c.major_step_ = major_step_;
    c.twice_steps_ = 2 * n_;
    c.twice_delta_ = 2 * minor_delta_;
    if (i == 0) {
        // The start point: the numerator is -n, its ceiling over 2n is 0.
        c.minor_ = minor_start_;
        c.remainder_ = n_;
        return c;
    }
    c.minor_ = minor_at(i);
    const wide numerator = 2 * wide{i} * minor_delta_ - n_;
    c.remainder_ =
        static_cast<std::int64_t>(wide{c.minor_ - minor_start_} * c.twice_steps_ - numerator);
    return c;
}

point line_steps::at(std::int64_t i) const {
    const auto m = static_cast<int>(major_start_ + major_step_ * i);
    const auto k = static_cast<int>(minor_at(i));
    return x_major_ ? point{m, k} : point{k, m};
}

namespace {

// Stores the colour on the visible steps with a pointer that follows the walk.
void store_line(surface_view s, const line_steps& steps, pixel colour) {
    if (steps.first() > steps.last()) return;
    line_steps::cursor c = steps.cursor_at(steps.first());
    const point start = c.here();
    pixel* at = s.row(start.y) + start.x;
    const std::ptrdiff_t along =
        steps.x_major() ? steps.major_step() : steps.major_step() * s.stride;
    const std::ptrdiff_t across = (steps.x_major() ? s.stride : 1) * steps.minor_step();
    *at = colour;
    c.walk_across(steps.last() - steps.first(), [&](bool moves_across) {
        at += along + (moves_across ? across : 0);
        *at = colour;
    });
}

// The same walk for a line that lies inside the clip box from end to end, which most lines
// do: nothing to cut, no exact placing, the numbers small. False when the line reaches outside.
bool store_line_inside(surface_view s, box clip, point from, point to, pixel colour) {
    if (std::min(from.x, to.x) < clip.left || std::max(from.x, to.x) >= clip.right ||
        std::min(from.y, to.y) < clip.top || std::max(from.y, to.y) >= clip.bottom)
        return false;
    const std::ptrdiff_t dx = std::ptrdiff_t{to.x} - from.x, dy = std::ptrdiff_t{to.y} - from.y;
    const std::ptrdiff_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    const std::ptrdiff_t n = x_major ? adx : ady;
    if (n == 0) return true;
    const std::ptrdiff_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const std::ptrdiff_t row = s.stride;
    const std::ptrdiff_t along = x_major ? (major > 0 ? 1 : -1) : (major > 0 ? row : -row);
    const std::ptrdiff_t across = (x_major ? row : 1) * (minor < 0 ? -1 : 1);
    // As line_steps::cursor from the start point: the remainder n of 2n, moved by twice the
    // minor delta a step, carried one way only.
    const std::ptrdiff_t twice_steps = 2 * n, twice_delta = 2 * minor;
    std::ptrdiff_t r = n;
    pixel* at = s.row(from.y) + from.x;
    *at = colour;
    const std::ptrdiff_t diagonal = along + across;
    if (twice_delta >= 0) {
        for (std::ptrdiff_t i = 1; i < n; ++i) {
            r -= twice_delta;
            const bool carry = r < 0;
            r += carry ? twice_steps : 0;
            at += carry ? diagonal : along;
            *at = colour;
        }
    } else {
        for (std::ptrdiff_t i = 1; i < n; ++i) {
            r -= twice_delta;
            const bool carry = r >= twice_steps;
            r -= carry ? twice_steps : 0;
            at += carry ? diagonal : along;
            *at = colour;
        }
    }
    return true;
}

} // namespace

void draw_line(const target& t, point from, point to, const paint& p) {
    if (p.leaves_all()) return;
    const surface_view s = t.surface;
    if (t.clip.size() == 1 && p.solid() && p.stores() &&
        store_line_inside(s, t.clip.front(), from, to, p.solid_mix().flip))
        return;
    for (const box& clip : t.clip) {
        if (p.solid() && p.stores()) {
            store_line(s, line_steps(from, to, clip), p.solid_mix().flip);
        } else {
            walk_line(from, to, clip,
                      [&](std::int64_t, int x, int y) { p.apply_at(s.row(y)[x], x, y); });
        }
    }
}

void draw_polyline(const target& t, std::span<const point> points, bool closed, const paint& p) {
    const std::size_t n = points.size();
    if (n < 2 || p.leaves_all()) return;
    const std::size_t segments = closed ? n : n - 1;
    const bool plain = t.clip.size() == 1 && p.solid() && p.stores();
    for (std::size_t i = 0; i < segments; ++i) {
        const point from = points[i], to = points[i + 1 == n ? 0 : i + 1];
        if (plain && store_line_inside(t.surface, t.clip.front(), from, to, p.solid_mix().flip))
            continue;
        draw_line(t, from, to, p);
    }
}

void draw_line(surface_view target, point from, point to, box clip, pixel colour) {
    draw_line(single_box_target(target, clip), from, to, paint::solid(colour));
}

} // namespace vuro::raster
