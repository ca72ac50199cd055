// Flood fill: the exact 4-connected component, nothing more, whatever the colours.
#include "raster/flood_fill.h"

#include "raster/ellipse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vuro::raster {
namespace {

constexpr pixel wall = 0x00FFFFFF;
constexpr pixel paint = 0x00FFFF00;

std::vector<pixel> pixels_of(const surface& s) {
    return {s.pixels().begin(), s.pixels().end()};
}

// '#' is the wall colour, '.' black, 'F' the paint colour.
surface from_rows(const std::vector<std::string>& rows) {
    surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            set_pixel(s.view(), x, y, rows[y][x] == '#' ? wall : rows[y][x] == 'F' ? paint : 0);
    return s;
}

struct fill_case {
    std::string name;
    std::vector<std::string> before, after;
    point seed;
};

TEST(flood_fill, fills_exactly_the_4_connected_component_of_the_seed) {
    const fill_case cases[] = {
        {"diagonal contact does not connect",
         {"...#....", "...#....", "....#...", "....#..."},
         {"FFF#....", "FFF#....", "FFFF#...", "FFFF#..."},
         {0, 0}},
        {"a one-pixel gap does",
         {"...#....", "........", "...#....", "...#...."},
         {"FFF#FFFF", "FFFFFFFF", "FFF#FFFF", "FFF#FFFF"},
         {0, 3}},
        {"a spiral is followed back up and down",
         {"#########", "#.......#", "#.#####.#", "#.#...#.#", "#.#.#.#.#", "#...#...#",
          "#########"},
         {"#########", "#FFFFFFF#", "#F#####F#", "#F#FFF#F#", "#F#F#F#F#", "#FFF#FFF#",
          "#########"},
         {3, 3}},
        {"a seed on an enclosed island fills only the island",
         {".....", ".###.", ".#.#.", ".###."},
         {".....", ".###.", ".#F#.", ".###."},
         {2, 2}},
    };
    for (const fill_case& c : cases) {
        SCOPED_TRACE(c.name);
        surface s = from_rows(c.before);
        EXPECT_TRUE(
            flood_fill(s.view(), s.view().bounds(), c.seed, flood_kind::border, wall, paint));
        EXPECT_EQ(pixels_of(s), pixels_of(from_rows(c.after)));
    }
}

TEST(flood_fill, only_the_exact_border_value_stops_the_fill) {
    const pixel walls[] = {wall, wall - 1, 0x00FEFFFF, 0x01FFFFFF, 0x00FFFEFF, 0};
    for (const pixel w : walls) {
        surface s(7, 1, 0x00123456);
        set_pixel(s.view(), 3, 0, w);
        EXPECT_TRUE(flood_fill(s.view(), s.view().bounds(), {0, 0}, flood_kind::border, wall, 5));
        EXPECT_EQ(*get_pixel(s.view(), 6, 0), w == wall ? 0x00123456u : 5u) << std::hex << w;
    }
}

TEST(flood_fill, a_seed_that_is_not_interior_fails_and_paints_nothing) {
    struct refused {
        std::string name;
        box clip;
        point seed;
        flood_kind kind;
    };
    const surface original = from_rows({"..#..", "..#..", "....."});
    const box all = {0, 0, 5, 3};
    const refused cases[] = {
        {"seed on the border", all, {2, 1}, flood_kind::border},
        {"seed left of the surface", {-5, -5, 9, 9}, {-1, 0}, flood_kind::border},
        {"seed below the surface", {-5, -5, 9, 9}, {0, 3}, flood_kind::border},
        {"seed outside the clip", {0, 0, 2, 3}, {3, 0}, flood_kind::border},
        {"empty clip", {1, 1, 1, 1}, {1, 1}, flood_kind::border},
        {"seed of another colour", all, {0, 0}, flood_kind::surface},
    };
    for (const refused& c : cases) {
        SCOPED_TRACE(c.name);
        surface s = original;
        EXPECT_FALSE(flood_fill(s.view(), c.clip, c.seed, c.kind, wall, paint));
        EXPECT_EQ(pixels_of(s), pixels_of(original));
    }
}

TEST(flood_fill, the_clip_box_stops_the_fill_and_limits_painting) {
    // Left and right halves meet only through row 0, which the clip leaves out.
    surface s = from_rows({".......", "...#...", "...#...", "...#..."});
    EXPECT_TRUE(flood_fill(s.view(), {1, 1, 7, 4}, {1, 2}, flood_kind::border, wall, paint));
    EXPECT_EQ(pixels_of(s), pixels_of(from_rows({".......", ".FF#...", ".FF#...", ".FF#..."})));
}

TEST(flood_fill, surface_mode_spreads_through_the_seed_colour_only) {
    surface s = from_rows({"..#..", "#.#..", "..###", "....."});
    set_pixel(s.view(), 4, 0, 7);
    EXPECT_TRUE(flood_fill(s.view(), s.view().bounds(), {3, 1}, flood_kind::surface, 0, paint));
    EXPECT_EQ(*get_pixel(s.view(), 4, 0), 7u);
    set_pixel(s.view(), 4, 0, 0);
    EXPECT_EQ(pixels_of(s), pixels_of(from_rows({"..#F.", "#.#FF", "..###", "....."})));
}

// The picture after filling the component found by a plain breadth-first search over the
// unpainted surface, or nothing when the seed is not interior.
std::optional<std::vector<pixel>> expected_fill(const surface& s, box clip, point seed,
                                                flood_kind kind, pixel colour, pixel fill) {
    const box area = intersect(clip, {0, 0, s.width(), s.height()});
    const auto interior = [&](point p) {
        if (!area.contains(p.x, p.y)) return false;
        return (s.pixels()[p.y * s.width() + p.x] == colour) == (kind == flood_kind::surface);
    };
    if (!interior(seed)) return std::nullopt;
    std::vector<pixel> out = pixels_of(s);
    std::vector<bool> seen(out.size());
    std::deque<point> queue{seed};
    seen[seed.y * s.width() + seed.x] = true;
    while (!queue.empty()) {
        const point p = queue.front();
        queue.pop_front();
        out[p.y * s.width() + p.x] = fill;
        for (const point n :
             {point{p.x + 1, p.y}, point{p.x - 1, p.y}, point{p.x, p.y + 1}, point{p.x, p.y - 1}}) {
            if (!interior(n) || seen[n.y * s.width() + n.x]) continue;
            seen[n.y * s.width() + n.x] = true;
            queue.push_back(n);
        }
    }
    return out;
}

// Fills random pictures of up to max_width x max_height pixels and compares each with the
// breadth-first search.
void check_random_fills(int max_width, int max_height, int cases) {
    std::mt19937 rng(3);
    const auto any = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    for (int i = 0; i < cases; ++i) {
        surface s(any(1, max_width), any(1, max_height));
        const int density = any(0, 60);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                set_pixel(s.view(), x, y, any(0, 99) < density ? any(1, 2) : 0);
        const box clip{any(-3, 10), any(-3, 10), any(5, max_width + 5), any(5, max_height + 5)};
        const point seed{any(-1, s.width()), any(-1, s.height())};
        const flood_kind kind = i % 2 ? flood_kind::border : flood_kind::surface;
        const pixel colour = any(0, 2), fill = any(0, 2);
        const auto want = expected_fill(s, clip, seed, kind, colour, fill);
        const std::vector<pixel> before = pixels_of(s);
        EXPECT_EQ(flood_fill(s.view(), clip, seed, kind, colour, fill), want.has_value());
        ASSERT_EQ(pixels_of(s), want.value_or(before)) << "case " << i;
    }
}

// Fill colours are drawn from the same few values as the picture, so painting often produces
// pixels that look interior, or like the border, to a fill that judges by colour alone. Narrow
// pictures test the edges of every row; wide ones the 64 pixels the fill compares at a time, and
// runs that cross many of those words and turn back past the ends of the run they came from.
TEST(flood_fill, random_pictures_and_colours_match_a_breadth_first_search) {
    struct sizes {
        int width, height, cases;
    };
    for (const sizes most : {sizes{40, 30, 500}, sizes{300, 20, 200}, sizes{700, 12, 100}}) {
        check_random_fills(most.width, most.height, most.cases);
    }
}

TEST(flood_fill, the_inside_of_a_circle_outline_is_filled_and_nothing_else) {
    surface s(640, 400, 0x00000080);
    const box circle{470, 270, 531, 331};
    draw_ellipse(s.view(), circle, s.view().bounds(), wall);
    const surface outline = s;
    EXPECT_TRUE(
        flood_fill(s.view(), s.view().bounds(), {500, 300}, flood_kind::border, wall, paint));
    for (int y = 0; y < 400; ++y) {
        int first = 640, last = -1;
        for (int x = 0; x < 640; ++x) {
            if (outline.pixels()[y * 640 + x] != wall) continue;
            first = std::min(first, x);
            last = x;
        }
        for (int x = 0; x < 640; ++x) {
            const pixel before = outline.pixels()[y * 640 + x];
            const bool inside = x > first && x < last && before != wall;
            ASSERT_EQ(*get_pixel(s.view(), x, y), inside ? paint : before) << x << "," << y;
        }
    }
}

// Vertical corridors one pixel wide between one-pixel walls, joined alternately at the bottom
// and at the top: a single path of 2048 columns that every scan line cuts into 2048 runs.
surface serpentine(int size) {
    surface s(size, size, 0);
    for (int x = 1; x < size; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? size - 1 : 0;
        for (int y = 0; y < size; ++y)
            if (y != gap) set_pixel(s.view(), x, y, wall);
    }
    return s;
}

TEST(flood_fill, a_serpentine_4096_square_is_filled_along_its_whole_length) {
    constexpr int size = 4096;
    surface s = serpentine(size);
    EXPECT_TRUE(flood_fill(s.view(), s.view().bounds(), {0, 0}, flood_kind::border, wall, paint));
    // Every even column, plus the gap in each of the 2048 walls.
    const auto painted = std::count(s.pixels().begin(), s.pixels().end(), paint);
    EXPECT_EQ(painted, (size / 2) * size + size / 2);
    EXPECT_EQ(std::count(s.pixels().begin(), s.pixels().end(), wall), (size / 2) * (size - 1));
}

} // namespace
} // namespace vuro::raster
