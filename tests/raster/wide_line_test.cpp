// Wide pens: the band centred on the line for odd and even widths, the three end caps, the three
// joins, and lines of one point. The rows and columns are those a 32-bpp DIB section shows under
// Wine for the same pens.
#include "raster/wide_line.h"
#include "span_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace vuro::raster {
namespace {

std::vector<span> stroke(const std::vector<point>& points, wide_pen pen, bool closed = false) {
    std::vector<span> out;
    stroke_wide(points, closed, pen, {0, 0, 64, 64}, out);
    return out;
}

// Row y's pixels as "first..last", or "-" when none; rows of several runs list each.
std::string row_of(const std::vector<span>& spans, int y) {
    std::ostringstream text;
    for (const span& s : spans)
        if (s.y == y) text << (text.tellp() > 0 ? " " : "") << s.x0 << ".." << s.x1 - 1;
    return text.tellp() > 0 ? text.str() : "-";
}

TEST(wide_line, a_band_of_any_width_is_centred_with_round_caps_by_default) {
    struct width_case {
        int width;
        int x0, x1, y0, y1; // the lit box, inclusive
    };
    const width_case cases[] = {{2, 9, 40, 19, 20},
                                {3, 9, 41, 19, 21},
                                {4, 8, 41, 18, 21},
                                {5, 8, 42, 18, 22},
                                {6, 7, 42, 17, 22}};
    for (const auto& c : cases) {
        const auto spans = stroke({{10, 20}, {40, 20}}, {c.width});
        int x0 = 64, x1 = -1, y0 = 64, y1 = -1;
        for (const span& s : spans) {
            x0 = std::min(x0, s.x0), x1 = std::max(x1, s.x1 - 1);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        EXPECT_EQ((std::vector<int>{x0, x1, y0, y1}), (std::vector<int>{c.x0, c.x1, c.y0, c.y1}))
            << "width " << c.width;
    }
}

TEST(wide_line, end_caps_are_round_square_or_flat) {
    struct cap_case {
        line_cap cap;
        const char *edge, *inner, *middle; // rows 7 and 13, 8 and 12, 9 to 11
    };
    const cap_case cases[] = {{line_cap::round, "9..31", "8..32", "7..33"},
                              {line_cap::square, "7..32", "7..32", "7..32"},
                              {line_cap::flat, "10..29", "10..29", "10..29"}};
    for (const auto& c : cases) {
        const auto spans = stroke({{10, 10}, {30, 10}}, {7, c.cap});
        for (const int y : {7, 13}) EXPECT_EQ(row_of(spans, y), c.edge) << "row " << y;
        for (const int y : {8, 12}) EXPECT_EQ(row_of(spans, y), c.inner) << "row " << y;
        for (const int y : {9, 10, 11}) EXPECT_EQ(row_of(spans, y), c.middle) << "row " << y;
        EXPECT_EQ(row_of(spans, 6), "-");
        EXPECT_EQ(row_of(spans, 14), "-");
    }
}

// Slanted bands: each side's corner is a whole pixel, placed so that the band lights as many
// pixels on both sides of the line; a square cap reaches half the width past each end.
TEST(wide_line, slanted_bands_and_caps_light_the_pixels_gdi_lights) {
    const auto flat = stroke({{18, 17}, {46, 45}}, {9, line_cap::flat});
    EXPECT_EQ(row_of(flat, 13), "-");
    EXPECT_EQ(row_of(flat, 14), "21..22");
    EXPECT_EQ(row_of(flat, 20), "15..28");
    EXPECT_EQ(row_of(flat, 21), "16..29");
    EXPECT_EQ(row_of(flat, 30), "25..38");
    EXPECT_EQ(row_of(flat, 42), "37..48");
    EXPECT_EQ(row_of(flat, 49), "-");
    const auto square = stroke({{6, 2}, {12, 4}}, {3, line_cap::square});
    const std::map<int, std::string> square_rows{
        {0, "-"}, {1, "6..8"}, {2, "6..11"}, {3, "5..14"}, {4, "8..14"}, {5, "11..14"}, {6, "-"}};
    for (const auto& [y, row] : square_rows) EXPECT_EQ(row_of(square, y), row) << "row " << y;
}

TEST(wide_line, joins_are_round_bevelled_or_mitred) {
    struct join_case {
        line_join join;
        std::map<int, std::string> apex; // rows 3 to 7
    };
    const join_case cases[] = {
        {line_join::round, {{3, "-"}, {4, "-"}, {5, "19..21"}, {6, "18..23"}, {7, "17..24"}}},
        {line_join::bevel, {{3, "-"}, {4, "-"}, {5, "-"}, {6, "17..23"}, {7, "17..24"}}},
        {line_join::miter,
         {{3, "20..20"}, {4, "19..21"}, {5, "18..22"}, {6, "17..23"}, {7, "17..24"}}},
    };
    for (const auto& c : cases) {
        const auto spans = stroke({{5, 25}, {20, 8}, {35, 25}}, {7, line_cap::flat, c.join});
        for (const auto& [y, row] : c.apex) EXPECT_EQ(row_of(spans, y), row) << "row " << y;
    }
}

// Along (24,18), 3-4-5 steep, the sides of a band 5 wide lie exactly on whole and half pixels
// (1.5, 2) and those of one 10 wide on whole ones (3, 4); GDI rounds them as if a hair further
// out, which widens such a band by a pixel, and so its square caps.
TEST(wide_line, slanted_sides_on_exact_halves_round_outwards) {
    struct exact_case {
        wide_pen pen;
        std::map<int, std::string> rows; // (10,10) to (34,28), every row lit
    };
    const exact_case cases[] = {
        {{5, line_cap::flat, line_join::round},
         {{8, "12..13"},  {9, "11..14"},  {10, "10..15"}, {11, "9..17"},  {12, "8..18"},
          {13, "10..19"}, {14, "11..21"}, {15, "12..22"}, {16, "14..23"}, {17, "15..25"},
          {18, "16..26"}, {19, "18..27"}, {20, "19..29"}, {21, "20..30"}, {22, "22..31"},
          {23, "23..33"}, {24, "24..34"}, {25, "26..35"}, {26, "27..35"}, {27, "28..34"},
          {28, "30..33"}, {29, "31..32"}}},
        {{10, line_cap::flat, line_join::round},
         {{6, "14..15"},  {7, "13..16"},  {8, "12..17"},  {9, "11..19"},  {10, "11..20"},
          {11, "10..21"}, {12, "9..23"},  {13, "8..24"},  {14, "7..25"},  {15, "9..27"},
          {16, "10..28"}, {17, "11..29"}, {18, "13..31"}, {19, "14..32"}, {20, "15..33"},
          {21, "17..35"}, {22, "18..36"}, {23, "19..37"}, {24, "21..37"}, {25, "22..36"},
          {26, "23..35"}, {27, "25..34"}, {28, "26..34"}, {29, "27..33"}, {30, "29..32"},
          {31, "30..31"}}},
        {{5, line_cap::square, line_join::round},
         {{6, "10..11"},  {7, "9..12"},   {8, "8..13"},   {9, "7..15"},   {10, "6..16"},
          {11, "8..17"},  {12, "9..19"},  {13, "10..20"}, {14, "12..21"}, {15, "13..23"},
          {16, "14..24"}, {17, "16..25"}, {18, "17..27"}, {19, "18..28"}, {20, "20..29"},
          {21, "21..31"}, {22, "22..32"}, {23, "24..33"}, {24, "25..35"}, {25, "26..36"},
          {26, "28..37"}, {27, "29..38"}, {28, "30..38"}, {29, "32..37"}, {30, "33..36"},
          {31, "34..35"}}},
    };
    for (const auto& c : cases) {
        const auto spans = stroke({{10, 10}, {34, 28}}, c.pen);
        const int first = c.rows.begin()->first, last = c.rows.rbegin()->first;
        EXPECT_EQ(row_of(spans, first - 1), "-") << "width " << c.pen.width;
        EXPECT_EQ(row_of(spans, last + 1), "-") << "width " << c.pen.width;
        for (const auto& [y, row] : c.rows)
            EXPECT_EQ(row_of(spans, y), row) << "width " << c.pen.width << " row " << y;
    }
}

// A segment along an axis meets a bevel or miter a pixel short of the vertex: the join starts
// from the band's corners one pixel back along it (rows as Wine lights them).
TEST(wide_line, a_join_after_a_segment_along_an_axis_starts_a_pixel_back) {
    struct axis_case {
        std::vector<point> points;
        wide_pen pen;
        std::map<int, std::string> rows;
    };
    const axis_case cases[] = {
        {{{30, 20}, {46, 20}, {32, 15}},
         {4, line_cap::flat, line_join::bevel},
         {{14, "33..35"},
          {15, "32..38"},
          {16, "32..41"},
          {17, "31..44"},
          {18, "30..46"},
          {19, "30..46"},
          {20, "30..45"},
          {21, "30..45"}}},
        {{{20, 4}, {20, 35}, {34, 44}},
         {6, line_cap::flat, line_join::bevel},
         {{32, "17..22"},
          {33, "17..23"},
          {34, "17..25"},
          {35, "18..26"},
          {36, "18..28"},
          {37, "18..29"},
          {38, "18..31"},
          {39, "20..32"},
          {40, "22..34"},
          {41, "23..35"},
          {42, "25..35"},
          {43, "26..34"},
          {44, "28..33"},
          {45, "29..33"},
          {46, "31..32"}}},
        {{{40, 40}, {40, 10}, {6, 6}},
         {8, line_cap::flat, line_join::miter},
         {{3, "7..15"},
          {4, "7..23"},
          {5, "7..32"},
          {6, "7..43"},
          {9, "7..43"},
          {10, "6..43"},
          {11, "15..43"},
          {12, "23..43"},
          {13, "32..43"},
          {14, "36..43"}}},
    };
    for (const auto& c : cases) {
        const auto spans = stroke(c.points, c.pen);
        for (const auto& [y, row] : c.rows)
            EXPECT_EQ(row_of(spans, y), row) << "width " << c.pen.width << " row " << y;
    }
}

// The miter limit (10) holds the tip, as the outer edges through the bands' whole-pixel corners
// meet, within ten half widths of the vertex: sharp turns on either side of it under Wine, whose
// ratio of miter length to width ranges from 8.6 to 9.9 as the corners round.
TEST(wide_line, a_miter_is_bevelled_once_its_tip_passes_the_limit) {
    struct turn_case {
        int width;
        point after; // from (20,128) to (230,128), then here
        bool mitred;
    };
    const turn_case cases[] = {
        {2, {195, 120}, true}, {2, {90, 97}, false},   {3, {161, 112}, false},
        {4, {150, 111}, true}, {4, {140, 109}, false}, {5, {116, 101}, false},
        {6, {125, 106}, true}, {6, {94, 100}, false},  {8, {104, 102}, true},
        {8, {89, 99}, false},  {9, {175, 115}, true},  {9, {183, 117}, false},
    };
    for (const auto& c : cases) {
        std::vector<span> out;
        const point line[] = {{20, 128}, {230, 128}, c.after};
        stroke_wide(line, false, {c.width, line_cap::flat, line_join::miter}, {0, 0, 256, 256},
                    out);
        const int beyond = 230 + (c.width + 1) / 2 + 1;
        const bool spike =
            std::any_of(out.begin(), out.end(), [&](const span& s) { return s.x1 - 1 > beyond; });
        EXPECT_EQ(spike, c.mitred)
            << "width " << c.width << " to " << c.after.x << "," << c.after.y;
    }
}

// A closed outline is joined at its first point too; each pixel comes once however many pieces
// cover it.
TEST(wide_line, closed_outlines_are_joined_all_round_and_pixels_come_once) {
    const auto spans = stroke({{10, 10}, {39, 10}, {39, 29}, {10, 29}}, {5}, true);
    EXPECT_EQ(row_of(spans, 8), "9..40");
    EXPECT_EQ(row_of(spans, 9), "8..41");
    EXPECT_EQ(row_of(spans, 12), "8..41");
    EXPECT_EQ(row_of(spans, 13), "8..12 37..41");
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const span &a = spans[i - 1], &b = spans[i];
        EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x1 < b.x0)) << "row " << b.y;
    }
}

TEST(wide_line, a_line_of_one_point_is_its_round_cap_alone) {
    EXPECT_EQ(testing::mask_of(stroke({{5, 5}, {5, 5}}, {5}), {2, 2, 9, 9}),
              (std::vector<std::string>{".......", "..###..", ".#####.", ".#####.", ".#####.",
                                        "..###..", "......."}));
    EXPECT_TRUE(stroke({{5, 5}}, {5, line_cap::flat}).empty());
}

// For a paint that stores, the pieces are handed over unmerged; they must light the same pixels
// as the merged stroke, for every cap and join, clipped at the edges, and with a pen circle of
// one size asked for after another.
TEST(wide_line, unmerged_pieces_light_the_pixels_of_the_merged_stroke) {
    struct stroke_case {
        std::vector<point> points;
        wide_pen pen;
        bool closed;
    };
    const stroke_case cases[] = {
        {{{10, 10}, {50, 30}}, {9}, false},
        {{{2, 60}, {40, 3}, {63, 40}}, {6, line_cap::square, line_join::miter}, false},
        {{{10, 10}, {39, 10}, {39, 29}, {10, 29}}, {5, line_cap::flat, line_join::bevel}, true},
        {{{-3, 20}, {30, 66}, {66, 5}, {20, 20}}, {12}, true},
        {{{31, 31}}, {8}, false},
        {{{0, 0}, {63, 63}}, {2}, false},
    };
    const box clip{0, 0, 64, 64};
    for (const auto& c : cases) {
        std::vector<span> merged, pieces;
        stroke_wide(c.points, c.closed, c.pen, clip, merged);
        stroke_wide_overlapping(c.points, c.closed, c.pen, clip, pieces);
        EXPECT_FALSE(merged.empty());
        EXPECT_EQ(testing::mask_of(pieces, clip), testing::mask_of(merged, clip))
            << "pen " << c.pen.width << " from " << c.points[0].x << "," << c.points[0].y;
    }
}

// A pen far wider than any surface: its circle, worked out for the visible rows only, is the
// same seen through any clip, centred and full width across its middle row.
TEST(wide_line, a_circle_wider_than_any_surface_is_the_same_through_any_clip) {
    constexpr int width = 10001; // the box -5000..5000 each way
    std::vector<span> wide, narrow, middle;
    pen_circle({0, 0}, width, {-200, -5000, 200, -4900}, wide);
    pen_circle({0, 0}, width, {-20, -5000, 30, -4950}, narrow);
    pen_circle({0, 0}, width, {-6000, 0, 6000, 1}, middle);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0], (span{0, -5000, 5001}));
    ASSERT_FALSE(wide.empty());
    const span top = wide.front();
    EXPECT_EQ(top.y, -5000);
    EXPECT_GT(top.x0, -200) << "the top run lies inside the wide clip";
    EXPECT_EQ(top.x0, -(top.x1 - 1)) << "the top run is centred";
    ASSERT_FALSE(narrow.empty());
    for (const span& s : narrow) {
        const auto same_row =
            std::find_if(wide.begin(), wide.end(), [&](const span& w) { return w.y == s.y; });
        ASSERT_NE(same_row, wide.end()) << s.y;
        const span seen{s.y, std::max(same_row->x0, -20), std::min(same_row->x1, 30)};
        if (seen.empty())
            EXPECT_TRUE(s.empty()) << s.y;
        else
            EXPECT_EQ(s, seen);
    }
}

} // namespace
} // namespace vuro::raster
