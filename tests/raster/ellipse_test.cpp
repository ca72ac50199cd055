// Exact outlines of small boxes and the shape properties of larger ones.
#include "raster/ellipse.h"

#include "ellipse_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace vuro::raster {
namespace {

using testing::as_set;
using testing::eight_connected;
using testing::pixel_set;

// Must differ from the background of every surface drawn on here, such as 0x00101010 in the
// comparison of drawing and listing, or a missing pixel would pass for a drawn one.
constexpr pixel ink = 0x00ABCDEF;

// Draws the outline of a w x h box with a one-pixel margin around it and returns the margin
// and box as rows of '#' (lit) and '.'.
std::vector<std::string> drawn_mask(int w, int h) {
    // The box sits at (1, 1) and the clip is the whole surface, so a pixel drawn one step outside
    // the box lands in the margin and spoils the mask instead of being clipped away.
    surface s(w + 2, h + 2);
    draw_ellipse(s.view(), {1, 1, 1 + w, 1 + h}, s.view().bounds(), ink);
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) row += *get_pixel(s.view(), x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The width is passed in because a box of height 0 has no mask row to measure; the result is then
// just the two margin rows.
std::vector<std::string> with_margin(const std::vector<std::string>& mask, int w) {
    std::vector<std::string> rows{std::string(w + 2, '.')};
    for (const std::string& row : mask) rows.push_back("." + row + ".");
    rows.push_back(std::string(w + 2, '.'));
    return rows;
}

struct mask_case {
    int w, h;
    std::vector<std::string> mask;
};

TEST(ellipse, outlines_of_small_boxes_match_the_reference_masks) {
    const mask_case cases[] = {
        {3, 3, {".#.", "#.#", ".#."}},
        {3, 4, {".#.", "#.#", "#.#", ".#."}},
        {4, 3, {".##.", "#..#", ".##."}},
        {4, 4, {".##.", "#..#", "#..#", ".##."}},
        {5, 5, {".###.", "#...#", "#...#", "#...#", ".###."}},
        {6, 6, {"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."}},
        {7, 7, {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
        {9,
         9,
         {"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#", ".#.....#.",
          ".##...##.", "...###..."}},
        // Tall and flat boxes whose tips are finished along the centre column or row.
        {4, 9, {".##.", ".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.", ".##."}},
        {3, 8, {".#.", ".#.", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}},
        {9, 4, {"..#####..", "##.....##", "##.....##", "..#####.."}},
        {8, 3, {"..####..", "##....##", "..####.."}},
    };
    for (const mask_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(drawn_mask(c.w, c.h), with_margin(c.mask, c.w));
    }
}

// A 1 x 1 box and boxes with a zero side stay blank, while 2 x 1 or 1 x 4 come out solid, as there
// is no room for an interior. Sizes with both sides above 2 are skipped.
TEST(ellipse, boxes_at_most_two_wide_or_high_are_all_or_nothing) {
    for (int w = 0; w <= 4; ++w) {
        for (int h = 0; h <= 4; ++h) {
            if (w > 2 && h > 2) continue;
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const bool lit = w > 0 && h > 0 && !(w == 1 && h == 1);
            const std::vector<std::string> box_rows(h, std::string(w, lit ? '#' : '.'));
            EXPECT_EQ(drawn_mask(w, h), with_margin(box_rows, w));
        }
    }
}

TEST(ellipse, reversed_or_empty_boxes_draw_nothing) {
    // In order: left past right, top past bottom, zero width, zero height. The clip contains all
    // these coordinates, so an empty result cannot come from clipping.
    const box cases[] = {{10, 2, 3, 9}, {2, 10, 9, 3}, {5, 5, 5, 12}, {-4, 7, 20, 7}};
    for (const box b : cases) EXPECT_TRUE(ellipse_pixels(b, {-100, -100, 100, 100}).empty());
}

// The whole outline, clipped generously so that pixels outside the box would show.
pixel_set outline(box b) {
    const std::vector<point> lit =
        ellipse_pixels(b, {b.left - 2, b.top - 2, b.right + 2, b.bottom + 2});
    const pixel_set set = as_set(lit);
    // The set merges duplicates, so a pixel listed twice makes it smaller than the list.
    EXPECT_EQ(set.size(), lit.size()) << "a pixel was listed twice";
    return set;
}

// Whether a 4-connected walk from just outside the box reaches (x, y) without crossing `lit`.
bool reachable_from_outside(const pixel_set& lit, box b, int x, int y) {
    // The area is one pixel larger on each side, which leaves a free ring around the box. Starting
    // in its corner, the walk can go round and try the outline from every side.
    const box area{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
    pixel_set seen{{area.left, area.top}};
    std::deque<std::pair<int, int>> queue{{area.left, area.top}};
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        if (px == x && py == y) return true;
        // Only straight steps are allowed. The outline may be joined by diagonal contact alone,
        // and a diagonal step would slip through it.
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        // The insert comes last, so a pixel is marked seen only when it is also queued, and is
        // queued once. Lit pixels never enter the queue.
        for (const auto& n : next)
            if (area.contains(n.first, n.second) && !lit.count(n) && seen.insert(n).second)
                queue.push_back(n);
    }
    return false;
}

TEST(ellipse, outlines_are_symmetric_closed_and_touch_every_side) {
    for (int w = 3; w <= 48; ++w) {
        for (int h = 3; h <= 48; ++h) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const box b{-7, 5, -7 + w, 5 + h};
            const pixel_set lit = outline(b);
            // The extremes start at the opposite sides, so an empty outline fails the four side
            // checks below instead of passing them.
            int min_x = b.right, max_x = b.left, min_y = b.bottom, max_y = b.top;
            for (const auto& [x, y] : lit) {
                EXPECT_TRUE(lit.count({b.left + b.right - 1 - x, y}));
                EXPECT_TRUE(lit.count({x, b.top + b.bottom - 1 - y}));
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
            EXPECT_EQ(min_x, b.left);
            EXPECT_EQ(max_x, b.right - 1);
            EXPECT_EQ(min_y, b.top);
            EXPECT_EQ(max_y, b.bottom - 1);
            EXPECT_TRUE(eight_connected(lit));
            // The pixels nearest the centre are either on the outline or sealed in by it.
            for (const int x : {b.left + (w - 1) / 2, b.left + w / 2}) {
                // An even side has two middle pixels and an odd side one, visited twice: height 4
                // gives top + 1 and top + 2, height 5 gives top + 2 both times.
                for (const int y : {b.top + (h - 1) / 2, b.top + h / 2}) {
                    if (lit.count({x, y})) continue;
                    EXPECT_FALSE(reachable_from_outside(lit, b, x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(ellipse, circle_of_radius_r_is_2r_plus_1_wide_and_symmetric_under_transposition) {
    const int cx = -3, cy = 12;
    for (int r = 1; r <= 120; ++r) {
        SCOPED_TRACE(r);
        // Right and bottom are exclusive, hence the + 1: for r = 1 the columns run from -4 to -2,
        // three wide around cx = -3.
        const box b{cx - r, cy - r, cx + r + 1, cy + r + 1};
        const pixel_set lit = outline(b);
        EXPECT_TRUE(lit.count({cx - r, cy}) && lit.count({cx + r, cy}));
        EXPECT_TRUE(lit.count({cx, cy - r}) && lit.count({cx, cy + r}));
        for (const auto& [x, y] : lit) {
            EXPECT_LE(std::abs(x - cx), r);
            // Swapping the offsets from the centre must give another lit pixel. That also bounds
            // y, since the partner's x offset is this pixel's y offset and is held to r above.
            EXPECT_TRUE(lit.count({cx + (y - cy), cy + (x - cx)}));
        }
    }
}

// Drawing stores each pixel straight into the surface; listing goes through the same walk but
// another store. Each box crosses a 64 x 48 surface, from a few pixels to the whole int range.
TEST(ellipse, draw_lights_exactly_the_listed_pixels_inside_clip_and_surface) {
    // The fixed seed makes a failing case come back on the next run.
    std::mt19937_64 rng(41);
    const auto in = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    for (const std::int64_t scale :
         {std::int64_t{8}, std::int64_t{40}, std::int64_t{1000}, std::int64_t{1} << 18,
          std::int64_t{1} << 24, std::int64_t{1} << 32}) {
        for (int i = 0; i < 60; ++i) {
            // UINT_MAX is the widest box whose edges still fit in int, from INT_MIN to INT_MAX, so
            // the 2^32 scale is capped there.
            const std::int64_t w = in(1, std::min(scale, std::int64_t{UINT_MAX}));
            const std::int64_t h =
                i % 4 == 0 ? in(1, 60) : in(1, std::min(scale, std::int64_t{UINT_MAX}));
            // A point of the surface lies on the outline's path at a random angle.
            const long double t = in(0, 359'999) * M_PIl / 180'000;
            // The centre is found backwards from a random surface pixel: subtracting the outline's
            // offset at angle t puts that pixel on the curve. The sine has the opposite sign
            // because y grows downwards.
            const long double cx = in(0, 63) - (w - 1) / 2.0L * std::cos(t);
            const long double cy = in(0, 47) + (h - 1) / 2.0L * std::sin(t);
            // The clamp keeps left + w within int. At w = UINT_MAX the upper limit equals INT_MIN,
            // leaving one possible position. A box moved by the clamp may no longer pass through
            // the chosen pixel.
            const std::int64_t left =
                std::clamp<std::int64_t>(std::llround(cx - (w - 1) / 2.0L), INT_MIN, INT_MAX - w);
            const std::int64_t top =
                std::clamp<std::int64_t>(std::llround(cy - (h - 1) / 2.0L), INT_MIN, INT_MAX - h);
            const box bounds{static_cast<int>(left), static_cast<int>(top),
                             static_cast<int>(left + w), static_cast<int>(top + h)};
            // The clip may reach past the 64 x 48 surface or be reversed, for example left 40 with
            // right 20, in which case nothing may be lit.
            const box clip{static_cast<int>(in(-4, 40)), static_cast<int>(in(-4, 30)),
                           static_cast<int>(in(20, 70)), static_cast<int>(in(16, 52))};
            surface s(64, 48, 0x00101010);
            // Drawing gets the raw clip and has to stop at the surface edges by itself. The
            // listing takes no surface, so its clip is cut to the surface first.
            draw_ellipse(s.view(), bounds, clip, ink);
            const pixel_set listed =
                as_set(ellipse_pixels(bounds, intersect(clip, s.view().bounds())));
            // Checking every surface pixel catches both listed pixels that were not drawn and
            // drawn pixels that were not listed.
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    ASSERT_EQ(*get_pixel(s.view(), x, y), listed.count({x, y}) ? ink : 0x00101010)
                        << x << "," << y << " of box " << bounds.left << "," << bounds.top << ","
                        << bounds.right << "," << bounds.bottom;
        }
    }
}

} // namespace
} // namespace vuro::raster
