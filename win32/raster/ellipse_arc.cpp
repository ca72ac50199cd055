#include "raster/ellipse_arc.h"

#include <algorithm>
#include <cmath>

// In doubled coordinates x = 2u - A, y = 2v - B (A = W-1, B = H-1) the ellipse is
// F(x, y) = B²x² + A²y² - A²B² = 0. At point (u, v) the walk keeps e = F(x-2, y+2), the error of
// the diagonal neighbour, sx = 4B²(1-x) and sy = 4A²(1+y). It steps left when 2e >= sx, which
// works out to A²(y+2)² >= B²(A²-1-(x-1)²), and up when 2e <= sy, that is
// B²(x-2)² <= A²(B²-1-(y+1)²). The thresholds below solve these exactly.

namespace vuro::raster {

namespace {

// The largest x in [lo, hi] for which holds(x) is true, or lo - 1 if there is none; holds must
// be true up to some point and false after it. Galloping out from guess makes a close guess
// cost a few evaluations and a poor one a logarithmic number.
template <class Pred>
std::int64_t last_true(std::int64_t lo, std::int64_t hi, std::int64_t guess, Pred holds) {
    guess = std::clamp(guess, lo, hi);
    std::int64_t yes = lo - 1;
    std::int64_t no = hi + 1;
    if (holds(guess)) {
        yes = guess;
        for (std::int64_t step = 1; yes + step <= hi; step *= 2) {
            if (!holds(yes + step)) {
                no = yes + step;
                break;
            }
            yes += step;
        }
    } else {
        no = guess;
        for (std::int64_t step = 1; no - step >= lo; step *= 2) {
            if (holds(no - step)) {
                yes = no - step;
                break;
            }
            no -= step;
        }
    }
    while (no - yes > 1) {
        const std::int64_t mid = yes + (no - yes) / 2;
        (holds(mid) ? yes : no) = mid;
    }
    return yes;
}

// n² in unsigned arithmetic of type U, computed in signed type S.
template <class U = wide_uint, class S = wide_int> U square(std::int64_t n) {
    return static_cast<U>(static_cast<S>(n) * n);
}

// The step thresholds (see the top) in arithmetic of type U: every factor is under 2^64 (t² at
// most 2^64), so the products stay below 2^128; for axes below 2^15 they stay below 2^64.
template <class U, class S>
bool left_test(std::int64_t a, std::int64_t b, std::int64_t u, std::int64_t v) {
    const S room = static_cast<S>(a) * a - 1 - static_cast<S>(2 * u - a - 1) * (2 * u - a - 1);
    if (room < 0) return true;
    return square<U, S>(a) * square<U, S>(2 * v - b + 2) >= square<U, S>(b) * static_cast<U>(room);
}

template <class U, class S>
bool up_test(std::int64_t a, std::int64_t b, std::int64_t u, std::int64_t v) {
    const S room = static_cast<S>(b) * b - 1 - static_cast<S>(2 * v - b + 1) * (2 * v - b + 1);
    if (room < 0) return false;
    return square<U, S>(b) * square<U, S>(2 * u - a - 2) <= square<U, S>(a) * static_cast<U>(room);
}

// A starting point for last_true; precision only affects the number of evaluations. Doubles
// suffice (a guess off by a few units costs a few more) and cost far less than long doubles.
std::int64_t estimate(double value) {
    return static_cast<std::int64_t>(std::floor(std::clamp(value, -1.0e12, 1.0e12)));
}

double root(double value) {
    return std::sqrt(std::max(value, 0.0));
}

// Along the walk |2e|, |sx| and |sy| stay below 12 M³ for M = max(A, B), so below 2^18 they
// need at most 58 bits.
constexpr std::int64_t narrow_limit = std::int64_t{1} << 18;
constexpr std::int64_t small_limit = std::int64_t{1} << 15;

} // namespace

ellipse_arc::ellipse_arc(std::int64_t width, std::int64_t height)
    : a_(width - 1), b_(height - 1), centre_(width / 2), first_row_(height / 2), top_(height - 1),
      step_x_(8 * wide_int{b_} * b_), step_y_(8 * wide_int{a_} * a_),
      narrow_(a_ < narrow_limit && b_ < narrow_limit), small_(a_ < small_limit && b_ < small_limit),
      b_over_a_(static_cast<double>(b_) / static_cast<double>(a_)),
      a_over_b_(static_cast<double>(a_) / static_cast<double>(b_)) {}

bool ellipse_arc::moves_left(std::int64_t u, std::int64_t v) const {
    if (u == centre_) return false;
    return small_ ? left_test<std::uint64_t, std::int64_t>(a_, b_, u, v)
                  : left_test<wide_uint, wide_int>(a_, b_, u, v);
}

bool ellipse_arc::moves_up(std::int64_t u, std::int64_t v) const {
    if (u == centre_) return true;
    return small_ ? up_test<std::uint64_t, std::int64_t>(a_, b_, u, v)
                  : up_test<wide_uint, wide_int>(a_, b_, u, v);
}

// The rightmost column of row v from which the walk steps up.
std::int64_t ellipse_arc::last_up_column(std::int64_t v) const {
    const double a = a_, b = b_, w = 2 * v - b_ + 1;
    const double guess = (a_over_b_ * root(b * b - 1 - w * w) + a + 2) / 2;
    return last_true(centre_, a_, estimate(guess), [&](std::int64_t u) { return moves_up(u, v); });
}

// The rightmost column from which the walk climbs from row v-1 to row v without stepping left.
std::int64_t ellipse_arc::last_climbing_column(std::int64_t v) const {
    const double a = a_, t = 2 * v - b_;
    const double guess = (root(a * a - 1 - a_over_b_ * a_over_b_ * t * t) + a + 1) / 2;
    return last_true(centre_, a_, estimate(guess),
                     [&](std::int64_t u) { return !moves_left(u, v - 1); });
}

// The lowest row of column u from which the walk steps left (top_ + 1 if none).
std::int64_t ellipse_arc::first_leaving_row(std::int64_t u) const {
    const double a = a_, b = b_, r = 2 * u - a_ - 1;
    const double guess = (b_over_a_ * root(a * a - 1 - r * r) + b - 2) / 2;
    return 1 + last_true(first_row_, top_, estimate(guess),
                         [&](std::int64_t v) { return !moves_left(u, v); });
}

// The lowest row of column u from which the walk does not step up (top_ + 1 if none).
std::int64_t ellipse_arc::first_flat_row(std::int64_t u) const {
    const double b = b_, s = 2 * u - a_ - 2;
    const double guess = (root(b * b - 1 - b_over_a_ * b_over_a_ * s * s) + b - 1) / 2;
    return 1 + last_true(first_row_, top_, estimate(guess),
                         [&](std::int64_t v) { return moves_up(u, v); });
}

// The leftmost arc point of row v: the walk moves left along the row until it may step up,
// unless it already arrived from below further left.
std::int64_t ellipse_arc::row_end(std::int64_t v) const {
    const std::int64_t arrival = v == first_row_ ? a_ : last_climbing_column(v);
    return std::min(arrival, last_up_column(v));
}

// The rightmost arc point of row v.
std::int64_t ellipse_arc::row_start(std::int64_t v) const {
    if (v == first_row_) return a_;
    const std::int64_t below = row_end(v - 1);
    return moves_left(below, v - 1) ? below - 1 : below;
}

// The first arc point with u <= u_max and v >= v_min.
ellipse_arc::position ellipse_arc::first_inside(std::int64_t u_max, std::int64_t v_min) const {
    if (u_max < a_) {
        // The first row whose leftmost point is at u_max or further left (see row_end). The row
        // before it ends right of u_max, so this one starts at u_max or further right. The two
        // images that share their columns ask for the same row: it is found once for each of
        // the two column ranges.
        auto e = std::find_if(entries_.begin(), entries_.end(),
                              [&](const entry& known) { return known.column == u_max; });
        if (e == entries_.end()) {
            e = entries_.begin() + next_entry_;
            next_entry_ ^= 1;
            *e = {u_max, std::min(first_leaving_row(u_max + 1) + 1, first_flat_row(u_max + 1))};
        }
        if (e->row >= v_min) return {u_max, e->row};
    }
    if (v_min > first_row_) return {row_start(v_min), v_min};
    return {a_, first_row_};
}

wide_int ellipse_arc::error_at(position p) const {
    const std::int64_t x = 2 * p.u - a_;
    const std::int64_t y = 2 * p.v - b_;
    // The terms of e reach 2^128 before they cancel; modular arithmetic gives the exact result
    // because e itself is small on the arc.
    const wide_uint e =
        square(b_) * square(x - 2) + square(a_) * square(y + 2) - square(a_) * square(b_);
    return static_cast<wide_int>(e);
}

} // namespace vuro::raster
