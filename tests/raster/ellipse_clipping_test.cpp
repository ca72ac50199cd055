// The windowed outline against the whole outline walked from its start, and boxes far larger
// than anything visible.
#include "raster/ellipse.h"

#include "ellipse_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

namespace vuro::raster {
namespace {

using testing::as_set;
using testing::eight_connected;
using testing::pixel_set;
using testing::reference_outline;

std::string describe(box b, box clip) {
    return "box " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
           std::to_string(b.right) + "," + std::to_string(b.bottom) + " clip " +
           std::to_string(clip.left) + "," + std::to_string(clip.top) + "," +
           std::to_string(clip.right) + "," + std::to_string(clip.bottom);
}

void expect_matches_reference(box b, box clip) {
    const std::vector<point> got = ellipse_pixels(b, clip);
    const pixel_set set = as_set(got);
    EXPECT_EQ(set.size(), got.size()) << describe(b, clip);
    EXPECT_EQ(set, reference_outline(b, clip)) << describe(b, clip);
}

int random_in(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

box random_clip_over(std::mt19937& rng, box b) {
    const int w = static_cast<int>(b.width()), h = static_cast<int>(b.height());
    const int left = b.left + random_in(rng, -2, w + 1), top = b.top + random_in(rng, -2, h + 1);
    return {left, top, left + random_in(rng, 0, w / 2 + 3), top + random_in(rng, 0, h / 2 + 3)};
}

TEST(ellipse_clipping, every_small_box_and_window_matches_the_whole_walk) {
    std::mt19937 rng(7);
    for (int w = 3; w <= 40; ++w) {
        for (int h = 3; h <= 40; ++h) {
            const box b{-20, 13, -20 + w, 13 + h};
            expect_matches_reference(b, b);
            for (int i = 0; i < 4; ++i) expect_matches_reference(b, random_clip_over(rng, b));
        }
    }
}

TEST(ellipse_clipping, random_boxes_and_windows_match_the_whole_walk) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        const int w = random_in(rng, 3, i % 3 == 0 ? 30 : 6000);
        const int h = random_in(rng, 3, i % 5 == 0 ? 30 : 6000);
        const int left = random_in(rng, -9000, 3000), top = random_in(rng, -9000, 3000);
        const box b{left, top, left + w, top + h};
        expect_matches_reference(b, random_clip_over(rng, b));
    }
}

// A 640x400 window centred on the outline of `b` at the given angle.
box window_at(box b, double degrees) {
    const double a = (static_cast<double>(b.width()) - 1) / 2;
    const double h = (static_cast<double>(b.height()) - 1) / 2;
    const double cx = b.left + a, cy = b.top + h;
    const double t = degrees * M_PI / 180;
    // Keep the window inside the int range; the point stays inside the window.
    const auto centre = [](double v, int half) {
        return static_cast<int>(std::clamp<double>(v, INT_MIN + 1.0 * half, INT_MAX - 1.0 * half));
    };
    const int x = centre(cx + a * std::cos(t), 320), y = centre(cy - h * std::sin(t), 200);
    return {x - 320, y - 200, x + 320, y + 200};
}

TEST(ellipse_clipping, windows_on_million_pixel_boxes_match_the_whole_walk) {
    const box boxes[] = {{-1'500'000, -700'000, 600'001, 1'300'000},
                         {-40, -2'000'000, 60, 2'000'000},
                         {5, 5, 2'100'005, 205}};
    for (const box b : boxes) {
        const auto quarter = testing::reference_quarter(b.width(), b.height());
        for (const double degrees :
             {0.0, 10.0, 30.0, 44.0, 45.0, 46.0, 60.0, 89.0, 135.0, 200.0, 300.0}) {
            const box clip = window_at(b, degrees);
            const pixel_set expected = reference_outline(b, clip, quarter);
            ASSERT_FALSE(expected.empty()) << describe(b, clip);
            EXPECT_EQ(as_set(ellipse_pixels(b, clip)), expected) << describe(b, clip);
        }
    }
}

// Distance in pixels from (x, y) to the ellipse inscribed in b, to first order.
long double distance_to_curve(box b, int x, int y) {
    const long double a = (static_cast<long double>(b.width()) - 1) / 2;
    const long double h = (static_cast<long double>(b.height()) - 1) / 2;
    const long double dx = x - (b.left + a), dy = y - (b.top + h);
    const long double f = dx * dx / (a * a) + dy * dy / (h * h) - 1;
    const long double gx = 2 * dx / (a * a), gy = 2 * dy / (h * h);
    return std::fabs(f) / std::sqrt(gx * gx + gy * gy);
}

// Boxes as wide as int allows: nothing can be walked from the start, so check what the
// geometry fixes: closeness to the curve, one connected crossing, both mirror symmetries, and
// that splitting a window changes nothing.
TEST(ellipse_clipping, boxes_with_radius_two_to_the_31_are_right_in_every_window) {
    const box circle{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const box flat{INT_MIN, -30'000, INT_MAX, 30'001};
    for (const box b : {circle, flat}) {
        for (const double degrees : {0.0, 1.0, 30.0, 45.0, 60.0, 89.9, 90.0, 135.0, 225.0, 315.0}) {
            const box clip = window_at(b, degrees);
            SCOPED_TRACE(describe(b, clip));
            const pixel_set lit = as_set(ellipse_pixels(b, clip));
            ASSERT_FALSE(lit.empty());
            EXPECT_TRUE(eight_connected(lit));
            for (const auto& [x, y] : lit) EXPECT_LT(distance_to_curve(b, x, y), 1.0L);

            const int mid_x = clip.left + 320, mid_y = clip.top + 200;
            pixel_set parts;
            for (const box part :
                 {box{clip.left, clip.top, mid_x, mid_y}, box{mid_x, clip.top, clip.right, mid_y},
                  box{clip.left, mid_y, mid_x, clip.bottom},
                  box{mid_x, mid_y, clip.right, clip.bottom}})
                parts.merge(as_set(ellipse_pixels(b, part)));
            EXPECT_EQ(parts, lit);

            // Mirror images about the centre column x = -1 and centre row of the box.
            const long long sx = static_cast<long long>(b.left) + b.right - 1;
            const long long sy = static_cast<long long>(b.top) + b.bottom - 1;
            const auto mirror = [](long long s, int lo, int hi) {
                return std::pair{static_cast<int>(s - hi + 1), static_cast<int>(s - lo + 1)};
            };
            const auto [mx_left, mx_right] = mirror(sx, clip.left, clip.right);
            const auto [my_top, my_bottom] = mirror(sy, clip.top, clip.bottom);
            pixel_set mirrored;
            for (const auto& [x, y] :
                 as_set(ellipse_pixels(b, {mx_left, my_top, mx_right, my_bottom})))
                mirrored.insert({static_cast<int>(sx - x), static_cast<int>(sy - y)});
            EXPECT_EQ(mirrored, lit);
            if (b == circle) {
                pixel_set transposed;
                for (const auto& [x, y] :
                     as_set(ellipse_pixels(b, {clip.top, clip.left, clip.bottom, clip.right})))
                    transposed.insert({y, x});
                EXPECT_EQ(transposed, lit);
            }
        }
    }
}

TEST(ellipse_clipping, huge_boxes_over_a_small_surface_draw_only_what_is_visible) {
    surface s(640, 400, 0);
    // The circle of radius 2^31-1 covers the surface without crossing it.
    draw_ellipse(s.view(), {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, s.view().bounds(), 1);
    EXPECT_EQ(std::count(s.pixels().begin(), s.pixels().end(), 0u), 640 * 400);
    // Horizontal radius 2^31-1, vertical radius 200 about row 200: near the centre column the
    // outline is flat for millions of pixels, so only row 0 is lit (row 400 is off the surface).
    draw_ellipse(s.view(), {INT_MIN, 0, INT_MAX, 401}, s.view().bounds(), 1);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(*get_pixel(s.view(), x, y), y == 0 ? 1u : 0u);
}

} // namespace
} // namespace vuro::raster
