// The pipeline's pieces on plain surfaces: the sixteen mix modes bit by bit, tiles aligned to
// their origin, the clip applied once for every primitive, and primitives that mix each pixel
// once (an xor drawn twice leaves nothing).
#include "raster/ellipse.h"
#include "raster/line_raster.h"
#include "raster/mix.h"
#include "raster/paint.h"
#include "raster/patterns.h"
#include "raster/region.h"
#include "raster/target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuro::raster {
namespace {

// Pen bits 1100 against destination bits 1010 give the mode's table (number - 1) in every
// nibble of every channel.
TEST(mix_modes, give_the_table_of_their_number_in_every_bit) {
    for (int mode = 1; mode <= 16; ++mode) {
        const mix m = mix_of(mode, 0xCCCCCC);
        const pixel want = 0x111111 * static_cast<pixel>(mode - 1);
        EXPECT_EQ(m(0xAAAAAA) & 0xF0F0F0, (want << 4) & 0xF0F0F0) << mode;
        EXPECT_EQ(m(0xAAAAAA) & 0x0F0F0F, want & 0x0F0F0F) << mode;
    }
    EXPECT_TRUE(mix_of(mix_copy, 0x123456).stores());
    EXPECT_EQ(mix_of(mix_copy, 0x123456).flip, 0x123456u);
    EXPECT_TRUE(mix_of(11, 0x123456).leaves()); // R2_NOP
    EXPECT_FALSE(mix_of(7, 0x123456).stores()); // R2_XORPEN
}

std::string rows_of(surface& s, pixel lit) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const pixel p = *get_pixel(s.view(), x, y);
            out += p == lit ? '#' : p == 0 ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

TEST(hatch_paints, repeat_from_their_origin_and_leave_the_background_when_transparent) {
    struct example {
        int style;
        point origin;
        const char* rows; // the first 10 x 3 pixels
    };
    const example examples[] = {
        {0, {0, 0}, "..........\n..........\n..........\n"},
        {0, {0, -1}, "..........\n..........\n##########\n"},
        {1, {0, 0}, "....#.....\n....#.....\n....#.....\n"},
        {1, {3, 2}, ".......#..\n.......#..\n.......#..\n"},
        {1, {11, 10}, ".......#..\n.......#..\n.......#..\n"},
        {2, {0, 0}, "#.......#.\n.#.......#\n..#.......\n"},
        {3, {0, 0}, ".......#..\n......#...\n.....#....\n"},
        {4, {3, 2}, ".......#..\n.......#..\n.......#..\n"},
        {5, {0, 0}, "#......##.\n.#....#..#\n..#..#....\n"},
    };
    for (const auto& e : examples) {
        surface s(10, 3);
        const single_box_target t(s.view(), s.view().bounds());
        fill(t, box{0, 0, 10, 3},
             paint::tiled(hatch_tile(e.style, 7, std::nullopt), mix_copy, e.origin));
        EXPECT_EQ(rows_of(s, 7), e.rows) << e.style << " at " << e.origin.x << "," << e.origin.y;
    }
    // Opaque: the other cells in the background colour; under xor the background cells too.
    surface s(8, 1, 0x000101);
    const single_box_target t(s.view(), s.view().bounds());
    fill(t, box{0, 0, 8, 1}, paint::tiled(hatch_tile(1, 0x000010, 0x000001), 7, {}));
    const std::vector<pixel> want{0x100, 0x100, 0x100, 0x100, 0x111, 0x100, 0x100, 0x100};
    EXPECT_EQ(std::vector<pixel>(s.pixels().begin(), s.pixels().end()), want);
    EXPECT_TRUE(hatch_tile(6, 1, 0).colours.empty());
}

TEST(tiled_paints, fill_long_rows_from_any_column_in_phase) {
    // A 3 x 1 tile of colours 1, 2, 3 over rows of every length and start: the doubling copies
    // must keep the phase.
    const tile look{3, 1, {1, 2, 3}, {}};
    for (int left = 0; left < 5; ++left)
        for (int right = left; right <= 40; ++right) {
            surface s(40, 1);
            const single_box_target t(s.view(), s.view().bounds());
            fill(t, box{left, 0, right, 1}, paint::tiled(look, mix_copy, {1, 0}));
            for (int x = 0; x < 40; ++x) {
                const pixel want = x >= left && x < right ? static_cast<pixel>((x + 2) % 3 + 1) : 0;
                ASSERT_EQ(s.pixels()[static_cast<std::size_t>(x)], want)
                    << left << ".." << right << " at " << x;
            }
        }
}

// Two clip boxes with a gap: spans, boxes and points are cut by them the same way.
TEST(targets, cut_every_primitive_by_the_clip_boxes) {
    region clip;
    clip.add({1, 0, 4, 3});
    clip.add({6, 1, 9, 3});
    surface s(10, 3);
    const target t{s.view(), clip.boxes(), clip.bounds()};
    const paint p = paint::solid(1);
    const std::vector<span> spans{{0, -5, 20}, {1, 3, 7}};
    fill(t, spans, p);
    fill(t, box{0, 2, 10, 3}, p);
    plot(t, {5, 1}, p); // in the gap
    plot(t, {8, 1}, p);
    EXPECT_EQ(rows_of(s, 1), ".###......\n...#..#.#.\n.###..###.\n");
    EXPECT_TRUE(t.shows({8, 2}));
    EXPECT_FALSE(t.shows({5, 2}));
}

// With xor, a primitive that touched a pixel twice would leave it unchanged; drawn on black, the
// xor picture equals the copy picture exactly when each pixel is mixed once. Ellipses of odd
// and even sizes, flat and tall, and lines in every direction, cut by two boxes.
TEST(targets, primitives_mix_each_pixel_once) {
    region clip;
    clip.add({0, 0, 40, 17});
    clip.add({0, 19, 25, 40});
    const auto draw = [&](int mode, auto&& primitive) {
        surface s(40, 40);
        const target t{s.view(), clip.boxes(), clip.bounds()};
        primitive(t, paint::solid(0x00FF00, mode));
        return std::vector<pixel>(s.pixels().begin(), s.pixels().end());
    };
    const box ellipses[] = {{2, 2, 38, 37}, {1, 10, 39, 13}, {5, 1, 8, 39}, {3, 3, 18, 6}};
    for (const box& b : ellipses) {
        const auto ellipse = [&](const target& t, const paint& p) { draw_ellipse(t, b, p); };
        EXPECT_EQ(draw(7, ellipse), draw(mix_copy, ellipse)) << b.left << "," << b.top;
    }
    const point ends[] = {{39, 0}, {39, 20}, {20, 39}, {0, 39}, {0, 5}};
    for (const point& end : ends) {
        const auto line = [&](const target& t, const paint& p) { draw_line(t, {20, 18}, end, p); };
        EXPECT_EQ(draw(7, line), draw(mix_copy, line)) << end.x << "," << end.y;
    }
}

} // namespace
} // namespace vuro::raster
