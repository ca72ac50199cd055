// Lines of a one-pixel pen drawn straight into a surface: exact pixels, the end point left out,
// the same pixels both ways, and clipping that cuts the line without moving it.
#include "raster/line_raster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vuro::raster {
namespace {

constexpr pixel ink = 0x00ABCDEF;

using pixel_set = std::set<std::pair<int, int>>; // (x, y)

pixel_set lit_pixels(surface& s) {
    pixel_set lit;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (*get_pixel(s.view(), x, y) == ink) lit.insert({x, y});
    return lit;
}

pixel_set line_pixels(point from, point to, box clip, int width = 21, int height = 21) {
    surface s(width, height);
    draw_line(s.view(), from, to, clip, ink);
    return lit_pixels(s);
}

pixel_set line_pixels(point from, point to) {
    return line_pixels(from, to, {0, 0, 21, 21});
}

std::vector<std::string> mask_of(const pixel_set& lit, int width, int height) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const auto& [x, y] : lit) rows[y][x] = '#';
    return rows;
}

// Small lines whose minor steps fall on exact halves, which round down (towards smaller
// coordinates) whichever way the line is drawn; the end point is never lit.
TEST(line_raster, lights_the_exact_pixels_of_small_lines) {
    struct mask_case {
        point from, to;
        std::vector<std::string> mask; // 5 x 5, from (0, 0)
    };
    const mask_case cases[] = {
        {{0, 0}, {4, 2}, {"##...", "..##.", ".....", ".....", "....."}},
        {{4, 2}, {0, 0}, {".#...", "..##.", "....#", ".....", "....."}},
        {{0, 0}, {2, 4}, {"#....", "#....", ".#...", ".#...", "....."}},
        {{2, 4}, {0, 0}, {".....", "#....", ".#...", ".#...", "..#.."}},
        {{0, 4}, {4, 0}, {".....", "...#.", "..#..", ".#...", "#...."}},
        {{0, 0}, {4, 4}, {"#....", ".#...", "..#..", "...#.", "....."}},
        {{4, 1}, {0, 1}, {".....", ".####", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mask_of(line_pixels(c.from, c.to, {0, 0, 5, 5}, 5, 5), 5, 5), c.mask)
            << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
    }
}

// Every octant and both axes: one pixel per step along the major axis, starting at the start
// point and stopping short of the end point, each step 8-adjacent to the last; drawn the other
// way, the same pixels apart from the end points.
TEST(line_raster, every_octant_steps_once_per_major_unit_and_reverses_to_the_same_pixels) {
    const point centre{10, 10};
    // Clockwise from straight right; (14, 12) and (8, 6) meet exact halves on every other step.
    const point ends[] = {{17, 10}, {17, 13}, {14, 12}, {17, 17}, {14, 17}, {10, 17},
                          {7, 17},  {3, 17},  {3, 15},  {3, 10},  {3, 5},   {3, 3},
                          {6, 3},   {8, 6},   {10, 3},  {13, 3},  {17, 3},  {17, 8}};
    for (const point end : ends) {
        SCOPED_TRACE(testing::Message() << "to (" << end.x << ", " << end.y << ")");
        const int dx = end.x - centre.x;
        const int dy = end.y - centre.y;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        const pixel_set forward = line_pixels(centre, end);
        EXPECT_EQ(forward.size(), static_cast<size_t>(steps));
        EXPECT_TRUE(forward.count({centre.x, centre.y}));
        EXPECT_FALSE(forward.count({end.x, end.y}));

        const bool x_major = std::abs(dx) >= std::abs(dy);
        std::set<int> majors;
        for (const auto& [x, y] : forward) {
            majors.insert(x_major ? x : y);
            // The pixel lies within half a unit of the exact line, measured along the minor axis.
            const long long twice_error = x_major
                                              ? 2LL * ((y - centre.y) * dx - (x - centre.x) * dy)
                                              : 2LL * ((x - centre.x) * dy - (y - centre.y) * dx);
            EXPECT_LE(std::abs(twice_error), std::abs(x_major ? dx : dy))
                << "(" << x << ", " << y << ")";
        }
        EXPECT_EQ(majors.size(), forward.size()) << "two pixels on one major step";

        pixel_set forward_closed = forward;
        forward_closed.insert({end.x, end.y});
        pixel_set backward_closed = line_pixels(end, centre);
        backward_closed.insert({centre.x, centre.y});
        EXPECT_EQ(forward_closed, backward_closed);
    }
}

// A clip keeps the pixels of the whole line that fall inside it, however far away the end points
// are.
TEST(line_raster, a_clip_keeps_just_the_pixels_of_the_whole_line_inside_it) {
    const box clips[] = {{0, 0, 21, 21},  {5, 5, 9, 12}, {0, 12, 21, 13},
                         {15, 0, 16, 21}, {7, 7, 7, 20}, {30, 30, 40, 40}};
    const std::pair<point, point> lines[] = {
        {{1, 2}, {19, 17}}, {{19, 3}, {2, 15}}, {{4, 20}, {9, 0}}, {{0, 12}, {20, 12}}};
    for (const auto& [from, to] : lines) {
        const pixel_set whole = line_pixels(from, to);
        for (const box clip : clips) {
            pixel_set expected;
            for (const auto& [x, y] : whole)
                if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
                    expected.insert({x, y});
            EXPECT_EQ(line_pixels(from, to, clip), expected)
                << "clip " << clip.left << "," << clip.top << "," << clip.right << ","
                << clip.bottom << " line to (" << to.x << ", " << to.y << ")";
        }
    }

    const int far = 2'000'000'000;
    EXPECT_EQ(mask_of(line_pixels({-far, -far}, {far, far}, {0, 0, 4, 4}, 4, 4), 4, 4),
              (std::vector<std::string>{"#...", ".#..", "..#.", "...#"}));
    EXPECT_EQ(mask_of(line_pixels({far, 2}, {-far, 2}, {0, 0, 4, 4}, 4, 4), 4, 4),
              (std::vector<std::string>{"....", "....", "####", "...."}));
}

// A line inside one clip box is walked without cutting; the pixels are those of the general
// walk, which a clip of two bands that together cover the surface takes line by line, box by
// box. Lines from every place of a small surface to every other, so that each slope, each
// octant and each exact half is met.
TEST(line_raster, a_line_inside_one_box_lights_what_the_walk_of_a_cut_clip_lights) {
    constexpr int width = 23, height = 17;
    const box whole{0, 0, width, height};
    const box bands[] = {{0, 0, width, 9}, {0, 9, width, height}};
    const paint pen = paint::solid(ink);
    surface one(width, height), two(width, height);
    const single_box_target one_box(one.view(), whole);
    const target two_boxes{two.view(), bands, whole};
    for (int from = 0; from < width * height; from += 5) {
        for (int to = 0; to < width * height; to += 3) {
            const point a{from % width, from / width}, b{to % width, to / width};
            fill_rect(one.view(), whole, whole, 0);
            fill_rect(two.view(), whole, whole, 0);
            draw_line(one_box, a, b, pen);
            draw_line(two_boxes, a, b, pen);
            ASSERT_EQ(lit_pixels(one), lit_pixels(two))
                << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        }
    }
}

// A polyline is its segments drawn one by one, closed ones back to the first point too, whether
// a segment lies inside the clip or leaves it.
TEST(line_raster, a_polyline_lights_what_its_segments_light) {
    constexpr int width = 23, height = 17;
    const box whole{0, 0, width, height};
    const paint pen = paint::solid(ink);
    const std::vector<point> paths[] = {
        {{1, 1}, {20, 4}, {6, 15}, {2, 9}},     // inside
        {{-5, 3}, {12, 8}, {30, 20}, {11, -4}}, // in and out of the surface
        {{4, 4}, {4, 4}, {9, 2}},               // a repeated point
    };
    for (const auto& path : paths) {
        for (const bool closed : {false, true}) {
            surface polyline(width, height), segments(width, height);
            const single_box_target one(polyline.view(), whole), other(segments.view(), whole);
            draw_polyline(one, path, closed, pen);
            const std::size_t n = path.size(), count = closed ? n : n - 1;
            for (std::size_t i = 0; i < count; ++i)
                draw_line(other, path[i], path[(i + 1) % n], pen);
            EXPECT_EQ(lit_pixels(polyline), lit_pixels(segments))
                << "from (" << path[0].x << ", " << path[0].y << ")" << (closed ? " closed" : "");
        }
    }
}

} // namespace
} // namespace vuro::raster
