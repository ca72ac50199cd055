// One quarter of an ellipse outline, walked only where it is wanted.
#pragma once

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
// resumed anywhere: walk() finds where the arc enters a window from exact thresholds and steps
// only through the points inside it.
class ellipse_arc {
  public:
    ellipse_arc(std::int64_t width, std::int64_t height);

    // The column where the arc ends and the row where it starts.
    [[nodiscard]] std::int64_t centre_column() const { return centre_; }
    [[nodiscard]] std::int64_t first_row() const { return first_row_; }

    // Calls visit(u, v) for every arc point inside the window, in arc order.
    template <class Visit> void walk(arc_window window, Visit&& visit) const;

  private:
    struct position {
        std::int64_t u, v;
    };
    // The walk's state at a point of the arc: e is the error at the diagonal neighbour, sx and
    // sy its changes for a step left and a step up.
    struct cursor {
        std::int64_t u, v;
        wide_int e, sx, sy;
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
    [[nodiscard]] cursor cursor_at(position p) const;
    bool advance(cursor& c) const;

    std::int64_t a_;         // W-1, the doubled horizontal semi-axis
    std::int64_t b_;         // H-1, the doubled vertical semi-axis
    std::int64_t centre_;    // W div 2
    std::int64_t first_row_; // H div 2
    std::int64_t top_;       // H-1
    wide_int step_x_;        // growth of sx per step left
    wide_int step_y_;        // growth of sy per step up
};

template <class Visit> void ellipse_arc::walk(arc_window window, Visit&& visit) const {
    const std::int64_t u_min = window.u_min > centre_ ? window.u_min : centre_;
    const std::int64_t u_max = window.u_max < a_ ? window.u_max : a_;
    const std::int64_t v_min = window.v_min > first_row_ ? window.v_min : first_row_;
    const std::int64_t v_max = window.v_max < top_ ? window.v_max : top_;
    if (u_min > u_max || v_min > v_max) return;
    // The first point has u <= u_max and v >= v_min, and both only move away from those bounds.
    cursor c = cursor_at(first_inside(u_max, v_min));
    while (c.u >= u_min && c.v <= v_max) {
        visit(c.u, c.v);
        if (!advance(c)) return;
    }
}

inline bool ellipse_arc::advance(cursor& c) const {
    if (c.u == centre_) {
        if (c.v == top_) return false;
        ++c.v;
        return true;
    }
    const wide_int twice = 2 * c.e;
    if (twice >= c.sx) {
        --c.u;
        c.sx += step_x_;
        c.e += c.sx;
    }
    if (twice <= c.sy) {
        ++c.v;
        c.sy += step_y_;
        c.e += c.sy;
    }
    return true;
}

} // namespace vuro::raster
