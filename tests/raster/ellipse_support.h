// For the ellipse tests: the outline computed the slow, obvious way (the whole quarter walked
// from its start with the error terms of the reference notes, then mirrored four ways), and
// checks on sets of pixels.
#pragma once

#include "raster/surface.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace vuro::raster::testing {

__extension__ typedef __int128 reference_int;

struct arc_point {
    std::int64_t u, v;
};

// The quarter of a W x H box (both at least 3), u from the left edge, v upwards from the bottom
// edge, finished along the centre column up to the top row.
inline std::vector<arc_point> reference_quarter(std::int64_t width, std::int64_t height) {
    const reference_int a = width - 1, b = height - 1, odd = b % 2;
    reference_int sx = 4 * b * b * (1 - a), sy = 4 * a * a * (1 + odd);
    reference_int e = sx + sy + a * a * odd;
    std::int64_t u = width - 1, v = height / 2;
    std::vector<arc_point> out;
    while (u >= width / 2) {
        out.push_back({u, v});
        const reference_int t = 2 * e;
        if (t >= sx) {
            --u;
            sx += 8 * b * b;
            e += sx;
        }
        if (t <= sy) {
            ++v;
            sy += 8 * a * a;
            e += sy;
        }
    }
    for (; v <= height - 1; ++v) out.push_back({width / 2, v});
    return out;
}

using pixel_set = std::set<std::pair<int, int>>; // (x, y)

// Every pixel of the outline of `bounds` inside `clip`, from a quarter computed beforehand (any
// quarter will do for boxes at most 2 wide or high).
inline pixel_set reference_outline(box bounds, box clip, const std::vector<arc_point>& quarter) {
    pixel_set lit;
    const std::int64_t w = bounds.width(), h = bounds.height();
    if (w <= 0 || h <= 0 || (w == 1 && h == 1)) return lit;
    const box visible = intersect(bounds, clip);
    if (w <= 2 || h <= 2) {
        for (int y = visible.top; y < visible.bottom; ++y)
            for (int x = visible.left; x < visible.right; ++x) lit.insert({x, y});
        return lit;
    }
    for (const arc_point p : quarter) {
        const std::int64_t xs[] = {bounds.left + p.u, std::int64_t{bounds.right} - 1 - p.u};
        const std::int64_t ys[] = {std::int64_t{bounds.bottom} - 1 - p.v, bounds.top + p.v};
        for (const std::int64_t x : xs)
            for (const std::int64_t y : ys)
                if (x >= visible.left && x < visible.right && y >= visible.top &&
                    y < visible.bottom)
                    lit.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return lit;
}

inline pixel_set reference_outline(box bounds, box clip) {
    const bool walked = bounds.width() >= 3 && bounds.height() >= 3;
    return reference_outline(bounds, clip,
                             walked ? reference_quarter(bounds.width(), bounds.height())
                                    : std::vector<arc_point>{});
}

inline pixel_set as_set(const std::vector<point>& points) {
    pixel_set set;
    for (const point p : points) set.insert({p.x, p.y});
    return set;
}

// Whether the pixels form one piece when diagonal neighbours count as touching.
inline bool eight_connected(const pixel_set& lit) {
    if (lit.empty()) return true;
    pixel_set seen{*lit.begin()};
    std::deque<std::pair<int, int>> queue{*lit.begin()};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (long long nx = x - 1LL; nx <= x + 1LL; ++nx) {
            for (long long ny = y - 1LL; ny <= y + 1LL; ++ny) {
                if (nx < INT_MIN || nx > INT_MAX || ny < INT_MIN || ny > INT_MAX) continue;
                const std::pair<int, int> n{static_cast<int>(nx), static_cast<int>(ny)};
                if (lit.count(n) && seen.insert(n).second) queue.push_back(n);
            }
        }
    }
    return seen.size() == lit.size();
}

} // namespace vuro::raster::testing
