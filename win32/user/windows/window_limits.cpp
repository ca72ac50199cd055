/*
 * Clamps positions, sizes and rectangles to the window limits, and compares a window's area with
 * the largest surface allowed.
 */
#include "user/windows/window_limits.h"

#include <algorithm>

namespace vuro::user {

int held_position(long long position) {
    return static_cast<int>(std::clamp<long long>(position, least_coordinate, most_coordinate));
}

int held_size(long long size) {
    return static_cast<int>(std::clamp<long long>(size, 0, most_size));
}

// Width and height are measured from the original edges in 64 bits, so moving the corner keeps the
// size: {40000, 0, 40100, 50} becomes {32767, 0, 32867, 50}. The right and bottom edges may
// therefore pass most_coordinate.
RECT held_rect(const RECT& r) {
    const int left = held_position(r.left), top = held_position(r.top);
    return {left, top, left + held_size(static_cast<long long>(r.right) - r.left),
            top + held_size(static_cast<long long>(r.bottom) - r.top)};
}

RECT held_client(const RECT& client, const RECT& outer) {
    RECT r;
    r.left = std::clamp(client.left, outer.left, outer.right);
    r.top = std::clamp(client.top, outer.top, outer.bottom);
    // The lower bound is the left edge already held, so an inverted client rectangle ends with
    // zero width, not a negative one.
    r.right = std::clamp(client.right, r.left, outer.right);
    r.bottom = std::clamp(client.bottom, r.top, outer.bottom);
    return r;
}

bool surface_affordable(const RECT& outer) {
    const long long tracking_maximum =
        static_cast<long long>(GetSystemMetrics(SM_CXMAXTRACK)) * GetSystemMetrics(SM_CYMAXTRACK);
    return static_cast<long long>(outer.right - outer.left) * (outer.bottom - outer.top) <=
           std::max(most_window_pixels, tracking_maximum);
}

} // namespace vuro::user
