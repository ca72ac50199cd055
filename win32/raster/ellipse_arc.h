// One quarter of an ellipse outline, walked only where it is wanted.
#pragma once

#include <array>
#include <cstdint>

namespace vuro::raster {

// Error terms grow like 4*B*B*A with A, B up to 2^32; their intermediate products need more.
__extension__ typedef __int128 wide_int;
__extension__ typedef unsigned __int128 wide_uint;

// A rectangle of arc coordinates, bounds included.
struct arc_window {
    std::int64_t u_min, u_max, v_min, v_max;
};

// The upper right quarter of the outline of a W x H box (both at least 3), in box coordinates:
// u is the column counted from the left edge, v the row counted upwards from the bottom edge.
//
// The arc is the midpoint walk over the implicit equation of the ellipse with semi-axes
// (W-1)/2 and (H-1)/2. It starts at (W-1, H div 2) and moves left, up or diagonally, so u never
// rises, v never falls and each point is an 8-neighbour of the one before. Once it reaches
// the centre column W div 2 it climbs that column straight to the top row: stopping the walk
// there instead, as some renderers do, leaves the tips of tall narrow boxes (3x8, 4x9, ...)
// unlit and the outline open.
//
// Every quantity the walk keeps is a closed-form function of its position, so the walk can be
// resumed anywhere: the walks find where the arc enters a window from exact thresholds, step
// only through the points inside it and jump over the inner part of long rows.
class ellipse_arc {
  public:
    ellipse_arc(std::int64_t width, std::int64_t height);

    // The column where the arc ends and the row where it starts.
    [[nodiscard]] std::int64_t centre_column() const { return centre_; }
    [[nodiscard]] std::int64_t first_row() const { return first_row_; }

    // Calls visit(v, u_low, u_high) for every row v that has arc points inside the window, in
    // arc order (v rising): the row's points inside the window are u_high down to u_low.
    template <class Visit> void walk_rows(arc_window window, Visit&& visit) const;

    // Marks every arc point inside the window with the pen, in arc order, except that the rest
    // of a long row comes as one call run(v, u_low, u_high). The pen is placed with at(u, v),
    // marks with mark() and follows the walk with left() and up(), so that a point costs a step
    // and a store; walk_rows gathers each row with a pen of its own.
    template <class Pen, class Run> void walk(arc_window window, Pen& pen, Run&& run) const;

  private:
    struct position {
        std::int64_t u, v;
    };
    // The walk's state at a point of the arc: e is the error at the diagonal neighbour, sx and
    // sy its changes for a step left and a step up.
    template <class Int> struct cursor {
        std::int64_t u, v;
        Int e, sx, sy;
    };

    [[nodiscard]] bool moves_left(std::int64_t u, std::int64_t v) const;
    [[nodiscard]] bool moves_up(std::int64_t u, std::int64_t v) const;
    [[nodiscard]] std::int64_t last_up_column(std::int64_t v) const;
    [[nodiscard]] std::int64_t last_climbing_column(std::int64_t v) const;
    [[nodiscard]] std::int64_t first_leaving_row(std::int64_t u) const;
    [[nodiscard]] std::int64_t first_flat_row(std::int64_t u) const;
    [[nodiscard]] std::int64_t row_start(std::int64_t v) const;
    [[nodiscard]] std::int64_t row_end(std::int64_t v) const;
    [[nodiscard]] position first_inside(std::int64_t u_max, std::int64_t v_min) const;
    [[nodiscard]] wide_int error_at(position p) const;
    template <class Int> [[nodiscard]] cursor<Int> cursor_at(position p) const;
    template <class Int, class Pen, class Run>
    void walk_from(position p, const arc_window& window, Pen& pen, Run& run) const;
    // The window limited to the quarter and the first arc point inside it, if any.
    [[nodiscard]] bool enter(arc_window& window, position& first) const;

    // A row that has gone this many points left is finished by a search instead of steps: the
    // search costs about as much as this many steps.
    static constexpr std::int64_t long_row = 64;

    std::int64_t a_;         // W-1, the doubled horizontal semi-axis
    std::int64_t b_;         // H-1, the doubled vertical semi-axis
    std::int64_t centre_;    // W div 2
    std::int64_t first_row_; // H div 2
    std::int64_t top_;       // H-1
    wide_int step_x_;        // growth of sx per step left
    wide_int step_y_;        // growth of sy per step up
    // The row where the arc first reaches a column or goes left of it, for the last two columns
    // asked.
    struct entry {
        std::int64_t column = -1, row = 0;
    };
    mutable std::array<entry, 2> entries_;
    mutable int next_entry_ = 0;
    bool narrow_;     // whether every error term of the walk fits in 64 bits
    bool small_;      // whether the thresholds' products fit in 64 bits
    double b_over_a_; // B/A and A/B, for the searches' first guesses
    double a_over_b_;
};

inline bool ellipse_arc::enter(arc_window& w, position& first) const {
    if (w.u_min < centre_) w.u_min = centre_;
    if (w.u_max > a_) w.u_max = a_;
    if (w.v_min < first_row_) w.v_min = first_row_;
    if (w.v_max > top_) w.v_max = top_;
    if (w.u_min > w.u_max || w.v_min > w.v_max) return false;
    // The first point has u <= u_max and v >= v_min, and both only move away from those bounds:
    // where the arc passes the window by, that point lies beyond v_max.
    first = first_inside(w.u_max, w.v_min);
    return first.u >= w.u_min && first.v <= w.v_max;
}

namespace detail {
// A pen that gathers the points of each row and hands the row to visit(v, u_low, u_high) when
// the walk leaves it.
template <class Visit> class row_pen {
  public:
    explicit row_pen(Visit& visit) : visit_(visit) {}
    void at(std::int64_t u, std::int64_t v) { u_ = u, v_ = v; }
    void mark() { add(u_, u_); }
    void left() { --u_; }
    void up() {
        finish();
        ++v_;
    }
    // Points u_low..u_high of the current row, the highest first.
    void add(std::int64_t u_low, std::int64_t u_high) {
        if (!open_) high_ = u_high;
        open_ = true;
        low_ = u_low;
    }
    void finish() {
        if (open_) visit_(v_, low_, high_);
        open_ = false;
    }

  private:
    Visit& visit_;
    std::int64_t u_ = 0, v_ = 0, low_ = 0, high_ = 0;
    bool open_ = false;
};
} // namespace detail

template <class Visit> void ellipse_arc::walk_rows(arc_window window, Visit&& visit) const {
    detail::row_pen<Visit> pen(visit);
    walk(window, pen,
         [&](std::int64_t, std::int64_t u_low, std::int64_t u_high) { pen.add(u_low, u_high); });
    pen.finish();
}

template <class Pen, class Run>
void ellipse_arc::walk(arc_window window, Pen& pen, Run&& run) const {
    position first{};
    if (!enter(window, first)) return;
    if (narrow_)
        walk_from<std::int64_t>(first, window, pen, run);
    else
        walk_from<wide_int>(first, window, pen, run);
}

template <class Int> ellipse_arc::cursor<Int> ellipse_arc::cursor_at(position p) const {
    const std::int64_t x = 2 * p.u - a_;
    const std::int64_t y = 2 * p.v - b_;
    return {p.u, p.v, static_cast<Int>(error_at(p)),
            static_cast<Int>(4 * wide_int{b_} * b_ * (1 - x)),
            static_cast<Int>(4 * wide_int{a_} * a_ * (1 + y))};
}

template <class Int, class Pen, class Run>
void ellipse_arc::walk_from(position p, const arc_window& window, Pen& pen, Run& run) const {
    cursor<Int> c = cursor_at<Int>(p);
    const Int step_x = static_cast<Int>(step_x_), step_y = static_cast<Int>(step_y_);
    // The walk leaves the window left of u_min, or climbs the centre column to the top.
    const bool climbs = window.u_min == centre_;
    const std::int64_t u_end = climbs ? centre_ : window.u_min - 1;
    std::int64_t row_length = 0; // points of this row so far
    pen.at(c.u, c.v);
    while (c.u != u_end) {
        pen.mark();
        const Int twice = 2 * c.e;
        const bool left = twice >= c.sx, up = twice <= c.sy;
        if (left) {
            --c.u;
            c.sx += step_x;
            c.e += c.sx;
            pen.left();
        }
        if (up) {
            if (c.v == window.v_max) return;
            ++c.v;
            c.sy += step_y;
            c.e += c.sy;
            pen.up();
            row_length = 0;
        } else if (++row_length == long_row && c.u != u_end) {
            // The row goes on left until the walk may step up.
            const std::int64_t end = last_up_column(c.v);
            if (end < window.u_min) return run(c.v, window.u_min, c.u);
            if (end < c.u) {
                run(c.v, end + 1, c.u);
                c = cursor_at<Int>({end, c.v});
                pen.at(c.u, c.v);
            }
        }
    }
    if (!climbs) return;
    for (; c.v <= window.v_max; ++c.v) {
        pen.mark();
        pen.up();
    }
}

} // namespace vuro::raster
