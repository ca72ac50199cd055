#include "raster/gradient.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace vuro::raster {

namespace {

// Products of two coordinate differences and a channel overflow 64 bits on huge triangles.
__extension__ using wide = __int128;

pixel pixel_of(std::int64_t red, std::int64_t green, std::int64_t blue, bool monochrome) {
    const auto r = static_cast<std::uint32_t>(red >> 8), g = static_cast<std::uint32_t>(green >> 8),
               b = static_cast<std::uint32_t>(blue >> 8);
    // As GDI maps a colour to one bit: the nearer of black and white, a tie to black.
    if (monochrome) return r + g + b > 382 ? 0xFFFFFF : 0x000000;
    return (r << 16) | (g << 8) | b;
}

// first * (n - i) / n + last * i / n, as one exact division.
std::int64_t between(std::int64_t first, std::int64_t last, std::int64_t i, std::int64_t n) {
    return (first * (n - i) + last * i) / n;
}

pixel shade(colour16 a, colour16 b, std::int64_t i, std::int64_t n, bool monochrome) {
    return pixel_of(between(a.red, b.red, i, n), between(a.green, b.green, i, n),
                    between(a.blue, b.blue, i, n), monochrome);
}

// The smallest integer x with x * d >= n, for d > 0.
wide ceil_div(wide n, wide d) {
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

std::int64_t clamped_channel(wide v) {
    return static_cast<std::int64_t>(std::clamp<wide>(v, 0, 0xFFFF));
}

} // namespace

void fill_gradient_box(const target& t, box area, colour16 first, colour16 last, bool vertical,
                       bool monochrome) {
    const box shown = intersect(area, t.bounds);
    if (shown.empty()) return;
    const std::int64_t n =
        vertical ? std::int64_t{area.bottom} - area.top : std::int64_t{area.right} - area.left;
    for (int y = shown.top; y < shown.bottom; ++y) {
        pixel* row = t.surface.row(y);
        const pixel row_colour =
            vertical ? shade(first, last, std::int64_t{y} - area.top, n, monochrome) : 0;
        t.visible_parts({y, shown.left, shown.right}, [&](int, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                row[x] = vertical ? row_colour
                                  : shade(first, last, std::int64_t{x} - area.left, n, monochrome);
        });
    }
}

void fill_gradient_triangle(const target& t, const shaded_point (&corners)[3], bool monochrome) {
    std::array<shaded_point, 3> p{corners[0], corners[1], corners[2]};
    std::sort(p.begin(), p.end(), [](const shaded_point& a, const shaded_point& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    // Twice the signed area: the weights of a point's corners are areas over it.
    const wide ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
    const wide bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    wide det = ax * by - ay * bx;
    if (det == 0) return;
    const wide sign = det < 0 ? -1 : 1;
    det *= sign;
    auto channel = [&](std::uint16_t colour16::*c, wide wa, wide wb) {
        return clamped_channel((wide{p[0].colour.*c} * (det - wa - wb) + wide{p[1].colour.*c} * wa +
                                wide{p[2].colour.*c} * wb) /
                               det);
    };
    // Where an edge from `a` to `b` crosses row y, as the first column at or right of it.
    auto crossing = [](const shaded_point& a, const shaded_point& b, std::int64_t y) {
        const wide x = a.x + ceil_div(wide{y - a.y} * (b.x - a.x), b.y - a.y);
        return static_cast<std::int64_t>(std::clamp<wide>(x, INT64_MIN / 2, INT64_MAX / 2));
    };
    const std::int64_t top = std::max<std::int64_t>(p[0].y, t.bounds.top);
    const std::int64_t bottom = std::min<std::int64_t>(p[2].y, t.bounds.bottom);
    for (std::int64_t y = top; y < bottom; ++y) {
        const std::int64_t long_x = crossing(p[0], p[2], y);
        const std::int64_t short_x = y < p[1].y ? crossing(p[0], p[1], y) : crossing(p[1], p[2], y);
        const std::int64_t from = std::max<std::int64_t>(std::min(long_x, short_x), t.bounds.left);
        const std::int64_t to = std::min<std::int64_t>(std::max(long_x, short_x), t.bounds.right);
        if (from >= to) continue;
        pixel* row = t.surface.row(static_cast<int>(y));
        const wide dy = y - p[0].y;
        t.visible_parts({static_cast<int>(y), static_cast<int>(from), static_cast<int>(to)},
                        [&](int, int x0, int x1) {
                            for (int x = x0; x < x1; ++x) {
                                const wide dx = x - p[0].x;
                                const wide wa = sign * (dx * by - dy * bx);
                                const wide wb = sign * (ax * dy - ay * dx);
                                row[x] = pixel_of(channel(&colour16::red, wa, wb),
                                                  channel(&colour16::green, wa, wb),
                                                  channel(&colour16::blue, wa, wb), monochrome);
                            }
                        });
    }
}

} // namespace vuro::raster
