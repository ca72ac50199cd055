#include "text/font_metrics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vuro::text {
namespace {

// The measurements of a Japanese face whose win metrics exceed the em (as IPA Mincho's do).
design_metrics japanese_face() {
    design_metrics d;
    d.units_per_em = 2048;
    d.win_ascent = 1802;
    d.win_descent = 455;
    d.ascender = 1802;
    d.descender = -246;
    d.average_width = 1024;
    d.max_advance = 2138;
    d.box_width = 2918;
    d.fixed_pitch = true;
    d.truetype = true;
    d.family = 0x30; // FF_MODERN
    return d;
}

// A Latin face with a line gap that the win metrics do not already hold.
design_metrics latin_face() {
    // What is not set again below, such as the em of 2048 units, the maximum advance and the
    // TrueType flag, carries over from the Japanese face.
    design_metrics d = japanese_face();
    d.win_ascent = 1901;
    d.win_descent = 483;
    d.ascender = 1556;
    d.descender = -492;
    d.line_gap = 410;
    d.average_width = 1050;
    d.fixed_pitch = false;
    d.family = 0x10; // FF_ROMAN
    return d;
}

font_request sized(int height, int width) {
    font_request r;
    r.height = height;
    r.width = width;
    return r;
}

// The em is a whole number of pixels. Cell heights, as GDI answers them for IPA Mincho and for
// DejaVu Sans (whose win metrics latin_face has): the em nearest the height, one less where
// the cell at that em rounds to more than the height (IPA 5, 16, 59; DejaVu 39, 67), and the
// ascent and descent rounded apart, so that 23 gets a cell of 24.
TEST(measure_font, the_em_is_a_whole_number_of_pixels) {
    struct size_case {
        bool latin;
        int height;
        int em;
        int cell;
        int ascent;
        int internal_leading;
    };
    const size_case cases[] = {
        {false, 1, 1, 1, 1, 0},          {false, 5, 4, 5, 4, 0},
        {false, 6, 5, 5, 4, 1},          {false, 15, 14, 15, 12, 1},
        {false, 16, 14, 15, 12, 1},      {false, 17, 15, 16, 13, 2},
        {false, 32, 29, 32, 26, 3},      {false, 48, 44, 49, 39, 4},
        {false, 59, 53, 59, 47, 5},      {false, 102, 93, 103, 82, 9},
        {false, 150, 136, 150, 120, 14}, {true, 12, 10, 11, 9, 2},
        {true, 16, 14, 16, 13, 2},       {true, 23, 20, 24, 19, 3},
        {true, 24, 21, 24, 19, 3},       {true, 25, 21, 24, 19, 3},
        {true, 39, 33, 39, 31, 5},       {true, 67, 57, 66, 53, 9},
        {true, 100, 86, 100, 80, 14},    {true, -24, 24, 28, 22, 4},
        {true, -100, 100, 117, 93, 16},  {false, -150, 150, 165, 132, 15},
    };
    for (const auto& c : cases) {
        const measured_font f =
            measure_font(c.latin ? latin_face() : japanese_face(), sized(c.height, 0), 128);
        const text_metrics& m = f.metrics;
        EXPECT_EQ(f.geometry.em_pixels, c.em) << c.height;
        EXPECT_EQ(m.height, c.cell) << c.height;
        EXPECT_EQ(m.ascent + m.descent, m.height) << c.height;
        EXPECT_EQ(m.ascent, c.ascent) << c.height;
        EXPECT_EQ(m.internal_leading, c.internal_leading) << c.height;
    }
}

TEST(measure_font, a_positive_height_never_gives_a_cell_two_pixels_off) {
    for (int h = 1; h <= 400; ++h) {
        for (const design_metrics& face : {japanese_face(), latin_face()}) {
            const text_metrics m = measure_font(face, sized(h, 0), 128).metrics;
            ASSERT_LE(std::abs(m.height - h), 1) << h;
        }
    }
}

TEST(measure_font, zero_height_is_a_cell_of_16_and_ignores_the_width) {
    measured_font f = measure_font(japanese_face(), sized(0, 40), 128);
    EXPECT_EQ(f.geometry.em_pixels, 14);
    EXPECT_EQ(f.metrics.height, 15);
    EXPECT_EQ(f.geometry.x_stretch, 1);
    EXPECT_EQ(f.metrics.average_width, 7);
}

TEST(measure_font, width_stretches_the_x_axis_to_the_average_width) {
    struct width_case {
        int width;
        double stretch;
        int average;
        int max;
    };
    // At cell 150 the em is 136: natural average width 68, widest glyph 2918 units = 194 px.
    const width_case cases[] = {
        {0, 1, 68, 194},
        {21, 21.0 / 68, 21, 60},
        {-21, 21.0 / 68, 21, 60},
        {136, 2, 136, 388},
        {68 * 100, 100, 6800, 19400},
        {68 * 100 + 1, 1, 68, 194}, // beyond 100:1 the width is ignored
    };
    for (const auto& c : cases) {
        measured_font f = measure_font(japanese_face(), sized(150, c.width), 128);
        EXPECT_DOUBLE_EQ(f.geometry.x_stretch, c.stretch) << c.width;
        EXPECT_EQ(f.metrics.average_width, c.average) << c.width;
        EXPECT_EQ(f.metrics.max_width, c.max) << c.width;
        EXPECT_EQ(f.metrics.height, 150) << c.width; // vertical metrics never change
    }
}

// Advances as GDI answers them for DejaVu Sans (latin_face): scaled to 1/64 pixel, then to
// whole pixels ('e', 1389 units, is 9.495 px at em 14 and advances 10); a stretch scales the
// whole pixels and rounds up; simulated bold adds one.
TEST(measure_font, advances_are_rounded_twice_and_stretched_up) {
    struct advance_case {
        int height;
        int width;
        bool bold;
        int design;
        int advance;
    };
    const advance_case cases[] = {
        {16, 0, false, 1389, 10}, {16, 0, false, 1260, 9},  {16, 0, false, 651, 4},
        {32, 0, false, 1303, 17}, {16, 8, false, 1126, 10}, {16, 8, false, 1024, 8},
        {16, 3, false, 690, 3},   {16, 3, false, 563, 2},   {16, 0, true, 1260, 10},
        {16, 14, false, 651, 8},  {16, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        design_metrics d = latin_face();
        d.average_width = 1038;
        font_request r = sized(c.height, c.width);
        r.weight = c.bold ? 700 : 400;
        const font_geometry g = measure_font(d, r, 0).geometry;
        EXPECT_EQ(g.advance(c.design, 2048), c.advance) << c.height << " " << c.width;
    }
}

// A fixed-pitch face with double-width glyphs advances them by two narrow cells exactly: IPA
// Mincho's kana at cell 32 (em 29, narrow 14.5 px rounded to 15) advance 30, not 29.
TEST(measure_font, wide_glyphs_of_fixed_pitch_faces_are_two_narrow_cells) {
    const font_geometry g = measure_font(japanese_face(), sized(32, 0), 128).geometry;
    EXPECT_EQ(g.advance(1024, 2048), 15);
    EXPECT_EQ(g.advance(2048, 2048), 30);
    design_metrics proportional = japanese_face();
    proportional.fixed_pitch = false;
    EXPECT_EQ(measure_font(proportional, sized(32, 0), 128).geometry.advance(2048, 2048), 29);
}

TEST(measure_font, external_leading_is_the_line_gap_beyond_the_win_metrics) {
    // hhea ascender - descender = 2048, win cell = 2384: 410 - (2384 - 2048) = 74 units.
    text_metrics m = measure_font(latin_face(), sized(-2048, 0), 0).metrics;
    // At a height of -2048 one design unit is one pixel, so the result can be read in units. The
    // second face sets no line gap and its win cell is 209 units larger than its ascender less
    // descender; the leading must stop at 0 there, not turn negative.
    EXPECT_EQ(m.external_leading, 74);
    EXPECT_EQ(measure_font(japanese_face(), sized(-2048, 0), 0).metrics.external_leading, 0);
}

TEST(measure_font, simulates_bold_and_italic_only_when_the_face_lacks_them) {
    struct style_case {
        int request_weight;
        bool request_italic;
        int face_weight;
        bool face_italic;
        bool embolden;
        bool oblique;
        int reported_weight;
    };
    // The first two rows put the limit for simulated bold above 500 and no higher than 551. A
    // simulated bold reports 700 whatever weight was asked for; otherwise the face's own weight is
    // reported.
    const style_case cases[] = {
        {500, false, 400, false, false, false, 400}, // FW_MEDIUM is not bold
        {551, false, 400, false, true, false, 700},  {700, false, 700, false, false, false, 700},
        {0, true, 400, false, false, true, 400},     {0, true, 400, true, false, false, 400},
    };
    for (const auto& c : cases) {
        design_metrics d = japanese_face();
        d.weight = c.face_weight;
        d.italic = c.face_italic;
        font_request r = sized(20, 0);
        r.weight = c.request_weight;
        r.italic = c.request_italic;
        measured_font f = measure_font(d, r, 128);
        EXPECT_EQ(f.geometry.embolden, c.embolden) << c.request_weight;
        EXPECT_EQ(f.geometry.oblique, c.oblique) << c.request_italic;
        EXPECT_EQ(f.metrics.weight, c.reported_weight) << c.request_weight;
        EXPECT_EQ(f.metrics.italic, c.request_italic || c.face_italic);
    }
}

TEST(measure_font, reports_pitch_family_and_charset) {
    // TMPF_FIXED_PITCH (1) set means variable pitch; TMPF_VECTOR 2, TMPF_TRUETYPE 4.
    EXPECT_EQ(measure_font(japanese_face(), sized(20, 0), 128).metrics.pitch_and_family, 0x36);
    EXPECT_EQ(measure_font(latin_face(), sized(20, 0), 0).metrics.pitch_and_family, 0x17);
    design_metrics cff = latin_face();
    cff.truetype = false;
    EXPECT_EQ(measure_font(cff, sized(20, 0), 0).metrics.pitch_and_family, 0x13);
    EXPECT_EQ(measure_font(japanese_face(), sized(20, 0), 128).metrics.charset, 128);
}

TEST(measure_font, huge_heights_are_limited) {
    text_metrics m = measure_font(japanese_face(), sized(2'000'000'000, 0), 128).metrics;
    EXPECT_LE(std::abs(m.height - max_font_height), 1);
    measured_font f =
        measure_font(japanese_face(), sized(-2'147'483'647 - 1, -2'147'483'647 - 1), 128);
    EXPECT_EQ(f.geometry.em_pixels, max_font_height);
}

// Measurements no font has (a file that lies about them): every figure still comes out of plain
// arithmetic, a cell is its ascent and descent, and sizes stay within what can be drawn.
TEST(measure_font, measurements_no_face_has_give_bounded_consistent_figures) {
    constexpr int big = INT_MAX, small = INT_MIN;
    struct lie {
        const char* what;
        int units_per_em, win_ascent, win_descent, ascender, descender, line_gap, average_width,
            max_advance;
    } const lies[] = {
        {"all at the top", big, big, big, big, big, big, big, big},
        {"all at the bottom", small, small, small, small, small, small, small, small},
        {"a cell of one unit in a large em", 65535, 65535, -65534, 32767, -32768, 32767, 32767,
         32767},
        {"a cell of one unit, the rest huge", 1, big, 1 - big, big, small, big, big, big},
        {"win metrics cancel, hhea huge", 1, 5, -5, big, small, big, 1, big},
        {"an em of zero", 0, 100, 100, 100, -100, 0, 50, 100},
        {"an em of minus one", -1, 100, 100, 100, -100, 0, 50, 100},
    };
    for (const lie& l : lies) {
        design_metrics d;
        d.units_per_em = l.units_per_em;
        d.win_ascent = l.win_ascent;
        d.win_descent = l.win_descent;
        d.ascender = l.ascender;
        d.descender = l.descender;
        d.line_gap = l.line_gap;
        d.average_width = l.average_width;
        d.max_advance = l.max_advance;
        for (int height : {16, -16, 0, max_font_height, -max_font_height}) {
            for (int width : {0, 7, big}) {
                SCOPED_TRACE(std::string(l.what) + ", height " + std::to_string(height) +
                             ", width " + std::to_string(width));
                const measured_font f = measure_font(d, sized(height, width), 128);
                const text_metrics& m = f.metrics;
                EXPECT_EQ(static_cast<long long>(m.height),
                          static_cast<long long>(m.ascent) + m.descent);
                for (long long v : {m.height, m.ascent, m.descent, m.internal_leading,
                                    m.external_leading, m.average_width, m.max_width}) {
                    EXPECT_LE(std::llabs(v), 1LL << 26) << v;
                }
                EXPECT_TRUE(std::isfinite(f.geometry.em_pixels));
                EXPECT_GE(f.geometry.em_pixels, 1);
                // What FreeType is asked to draw at, in 1/64 pixel, fits its 32-bit sizes.
                EXPECT_LT(f.geometry.em_pixels * f.geometry.x_stretch * 64, double(INT_MAX));
                for (int advance : {0, big, small}) {
                    const int pixels = f.geometry.advance(advance, l.units_per_em);
                    EXPECT_LE(std::llabs(pixels), 1LL << 24) << advance;
                }
            }
        }
    }
}

} // namespace
} // namespace vuro::text
