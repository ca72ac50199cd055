#include "raster/wide_dashes.h"
#include "raster/polygon_scan.h"
#include "raster/scratch.h"
#include "raster/span_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vuro::raster {

wide_dash_cursor::wide_dash_cursor(const dash_pattern& pattern, line_cap cap, int width)
    : pattern_(&pattern), cap_share_(cap == line_cap::flat ? 0.0 : static_cast<double>(width)) {
    for (std::size_t i = 0; i < pattern.count(); ++i) {
        period_ += run_length(i);
        if (i % 2 == 0 && run_length(i) > 0) dots_only_ = false;
    }
    restart();
}

double wide_dash_cursor::run_length(std::size_t i) const {
    const double run = static_cast<double>(pattern_->run(i));
    return i % 2 == 0 ? std::max(0.0, run - cap_share_) : run + cap_share_;
}

void wide_dash_cursor::restart() {
    run_ = 0;
    left_ = pattern_->solid() ? 0.0 : run_length(0);
}

void wide_dash_cursor::advance(double length) {
    left_ -= length;
    // A run of no length (a dot whose caps are all of it) is left here only once it has been
    // looked at.
    if (left_ > 0) return;
    run_ = (run_ + 1) % pattern_->count();
    left_ = run_length(run_);
}

void wide_dash_cursor::end_segment() {
    // The runs are whole pixels: what is left differs from a whole number by the segment's
    // fraction, and by rounding error within a hair of it.
    // A run that has only just begun, an empty dot too, is left for the next segment.
    if (at_run_start()) return;
    constexpr double hair = 1e-9;
    left_ = std::ceil(left_ - hair);
    if (left_ <= 0) advance(0);
}

void wide_dash_cursor::skip(double length) {
    if (period_ <= 0) return;
    if (length > left_) {
        length -= left_;
        advance(left_);
        length = std::fmod(length, period_);
        while (length >= left_ && left_ > 0) {
            length -= left_;
            advance(left_);
        }
    }
    if (length > 0) left_ -= length;
}

namespace {

// The point `at` along the segment from `from` by `dx`, `dy` (of `length`), each coordinate's
// distance from the start cut towards it. The part of the length is taken first, as GDI takes
// it; a line along an axis moves by whole pixels exactly.
wide_point on_segment(point from, double dx, double dy, double at, double length) {
    if (at >= length)
        return {from.x + static_cast<std::int64_t>(dx), from.y + static_cast<std::int64_t>(dy)};
    if (dx == 0 || dy == 0)
        return {from.x + static_cast<std::int64_t>(std::trunc(dx / length * at)),
                from.y + static_cast<std::int64_t>(std::trunc(dy / length * at))};
    const double part = at / length;
    return {from.x + static_cast<std::int64_t>(std::trunc(dx * part)),
            from.y + static_cast<std::int64_t>(std::trunc(dy * part))};
}

wide_point plus(wide_point p, wide_point o) {
    return {p.x + o.x, p.y + o.y};
}

// One dash's piece of one segment, with the caps of the dash's ends that lie on it: the band and
// each round cap a sorted run of its own, ended by `run_done`.
template <typename done>
void add_piece(const band_frame& f, wide_point start, wide_point end, bool cap_start, bool cap_end,
               const wide_pen& pen, box clip, std::vector<span>& out, done run_done) {
    if (pen.cap == line_cap::square) {
        if (cap_start) start = plus(start, f.before);
        if (cap_end) end = plus(end, f.after);
    }
    wide_point band[4];
    band_corners(f, start, end, band);
    scan_polygon(band, fill_rule::winding, clip, out);
    run_done();
    if (pen.cap != line_cap::round) return;
    const auto circle = [&](wide_point c) {
        if (c.x < INT32_MIN || c.x > INT32_MAX || c.y < INT32_MIN || c.y > INT32_MAX) return;
        pen_circle({static_cast<int>(c.x), static_cast<int>(c.y)}, pen.width, clip, out);
        run_done();
    };
    if (cap_start) circle(start);
    if (cap_end) circle(end);
}

// The stretch of a segment's length, from its start, within the pen's reach of `clip`: the line
// cut by the box grown by the width on every side (empty when it misses).
std::pair<double, double> seen_part(point from, double dx, double dy, double length, int width,
                                    box clip) {
    double low = 0, high = length;
    const double reach = width + 1.0;
    const auto cut = [&](double start, double delta, double lo, double hi) {
        // start + delta * s / length within [lo, hi]
        if (delta == 0) {
            if (start < lo || start > hi) high = -1;
            return;
        }
        double a = (lo - start) / delta * length, b = (hi - start) / delta * length;
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    };
    cut(from.x, dx, clip.left - reach, clip.right + reach);
    cut(from.y, dy, clip.top - reach, clip.bottom + reach);
    return {low, high};
}

} // namespace

void stroke_wide_dashed(std::span<const point> points, bool closed, const wide_pen& pen,
                        wide_dash_cursor& cursor, box clip, std::vector<span>& out) {
    thread_local std::vector<span> pixels;
    thread_local std::vector<std::size_t> ends;
    const scratch_scope trim(pixels, ends);
    pixels.clear();
    ends.clear();
    const auto piece_done = [&] {
        if (ends.empty() || ends.back() != pixels.size()) ends.push_back(pixels.size());
    };
    const std::size_t n = points.size();
    const std::size_t segments = closed ? n : (n == 0 ? 0 : n - 1);
    // A dash that runs on over a vertex is joined there as the pen joins a polyline's segments.
    bool carried = false;
    bool started = false; // a segment has been walked
    point before{};
    for (std::size_t i = 0; i < segments; ++i) {
        const point from = points[i], to = points[(i + 1) % n];
        if (from == to) continue;
        const double dx = static_cast<double>(std::int64_t{to.x} - from.x);
        const double dy = static_cast<double>(std::int64_t{to.y} - from.y);
        const double length = std::hypot(dx, dy);
        const band_frame f = band_frame_of(from, to, pen.width);
        const bool joined = carried;
        carried = false;
        const point previous = before;
        before = from;
        if (cursor.period() <= 0) {
            // Nothing but empty runs: the segment is drawn whole.
            add_piece(f, {from.x, from.y}, {to.x, to.y}, true, true, pen, clip, pixels, piece_done);
            continue;
        }
        // Only the part of the segment whose band can reach the clip box is walked dash by dash.
        const auto [seen_from, seen_to] = seen_part(from, dx, dy, length, pen.width, clip);
        if (seen_from >= seen_to) {
            cursor.skip(length);
            cursor.end_segment();
            continue;
        }
        double at = 0;
        if (seen_from > 0) {
            cursor.skip(seen_from);
            at = seen_from;
        }
        const bool line_start = !started && at == 0;
        started = true;
        // A segment that opens on a whole gap had its dot at the vertex, seen by the segment
        // before.
        bool first =
            line_start || !(cursor.dots_only() && !cursor.in_dash() && cursor.at_run_start());
        while (at < length) {
            if (at > seen_to) {
                cursor.skip(length - at);
                break;
            }
            const double left = cursor.run_left();
            const double step = std::min(left, length - at);
            // The line's end ends the dash too.
            const bool to_end = step >= length - at; // the piece runs to the segment's end
            const bool line_ends = !closed && i + 1 == segments && to_end;
            const bool dash_ends = step >= left || line_ends;
            // Dashes of no length are drawn, unless every dash is: then only the first that a
            // segment reaches past its start is, and the one the line starts with.
            const bool dot_drawn = first && (at > 0 || line_start);
            if (cursor.in_dash() && (step > 0 || dot_drawn || !cursor.dots_only())) {
                const bool runs_on = joined && at == 0;
                if (runs_on) {
                    add_join(previous, from, to, pen, clip, pixels);
                    piece_done();
                }
                add_piece(f, on_segment(from, dx, dy, at, length),
                          on_segment(from, dx, dy, to_end ? length : at + step, length), !runs_on,
                          dash_ends, pen, clip, pixels, piece_done);
                if (!dash_ends) carried = true;
            }
            if (cursor.in_dash()) first = false;
            at = to_end ? length : at + step;
            cursor.advance(step);
        }
        // A dash that begins exactly where the line ends is drawn there, as its caps alone.
        if (!closed && i + 1 == segments && at >= length && cursor.in_dash() &&
            !cursor.dots_only() && cursor.at_run_start()) {
            add_piece(f, {to.x, to.y}, {to.x, to.y}, true, true, pen, clip, pixels, piece_done);
        }
        cursor.end_segment();
    }
    merge_sorted_runs(pixels, ends);
    out.insert(out.end(), pixels.begin(), pixels.end());
}

} // namespace vuro::raster
