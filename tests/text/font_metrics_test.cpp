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
    d.fixed_pitch = true;
    d.truetype = true;
    d.family = 0x30; // FF_MODERN
    return d;
}

// A Latin face with a line gap that the win metrics do not already hold.
design_metrics latin_face() {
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

TEST(measure_font, positive_height_is_the_cell_height) {
    for (int h = 1; h <= 400; ++h) {
        text_metrics m = measure_font(japanese_face(), sized(h, 0), 128).metrics;
        ASSERT_EQ(m.height, h);
        ASSERT_EQ(m.ascent + m.descent, h);
        double em = 2048.0 * h / (1802 + 455);
        ASSERT_EQ(m.ascent, std::lround(1802 * em / 2048)) << h;
        ASSERT_EQ(m.internal_leading, h - std::max(1L, std::lround(em))) << h;
    }
    measured_font sample = measure_font(japanese_face(), sized(150, 0), 128);
    EXPECT_NEAR(sample.geometry.em_pixels, 136.11, 0.01);
    EXPECT_EQ(sample.metrics.ascent, 120);
    EXPECT_EQ(sample.metrics.descent, 30);
    EXPECT_EQ(sample.metrics.internal_leading, 14);
    EXPECT_EQ(sample.metrics.average_width, 68);
}

TEST(measure_font, negative_height_is_the_em_height) {
    measured_font f = measure_font(japanese_face(), sized(-150, 0), 128);
    EXPECT_EQ(f.geometry.em_pixels, 150);
    EXPECT_EQ(f.metrics.ascent, 132); // 1802 * 150 / 2048 = 131.98
    EXPECT_EQ(f.metrics.descent, 33); // 455 * 150 / 2048 = 33.33
    EXPECT_EQ(f.metrics.height, 165);
    EXPECT_EQ(f.metrics.internal_leading, 15);
    EXPECT_EQ(f.metrics.average_width, 75);
}

TEST(measure_font, zero_height_is_a_cell_of_16_and_ignores_the_width) {
    measured_font f = measure_font(japanese_face(), sized(0, 40), 128);
    EXPECT_EQ(f.metrics.height, 16);
    EXPECT_EQ(f.geometry.x_stretch, 1);
    EXPECT_EQ(f.metrics.average_width, 7); // 1024 * 14.52 / 2048
}

TEST(measure_font, width_stretches_the_x_axis_to_the_average_width) {
    struct width_case {
        int width;
        double stretch;
        int average;
        int max;
    };
    // Natural average width at cell 150: 68 pixels; maximum advance 2138 units = 142 pixels.
    const width_case cases[] = {
        {0, 1, 68, 142},
        {21, 21.0 / 68, 21, 44},
        {-21, 21.0 / 68, 21, 44},
        {136, 2, 136, 284},
        {68 * 100, 100, 6800, 14209},
        {68 * 100 + 1, 1, 68, 142}, // beyond 100:1 the width is ignored
    };
    for (const auto& c : cases) {
        measured_font f = measure_font(japanese_face(), sized(150, c.width), 128);
        EXPECT_DOUBLE_EQ(f.geometry.x_stretch, c.stretch) << c.width;
        EXPECT_EQ(f.metrics.average_width, c.average) << c.width;
        EXPECT_EQ(f.metrics.max_width, c.max) << c.width;
        EXPECT_EQ(f.metrics.height, 150) << c.width; // vertical metrics never change
    }
}

TEST(measure_font, advances_are_scaled_and_rounded_per_glyph) {
    font_geometry g = measure_font(japanese_face(), sized(150, 21), 128).geometry;
    EXPECT_EQ(g.advance(1024, 2048), 21); // half width
    EXPECT_EQ(g.advance(2048, 2048), 42); // full width
    EXPECT_EQ(g.advance(0, 2048), 0);
    g.embolden = true;
    EXPECT_EQ(g.advance(2048, 2048), 43); // simulated bold is one pixel wider
}

TEST(measure_font, external_leading_is_the_line_gap_beyond_the_win_metrics) {
    // hhea ascender - descender = 2048, win cell = 2384: 410 - (2384 - 2048) = 74 units.
    text_metrics m = measure_font(latin_face(), sized(-2048, 0), 0).metrics;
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
    EXPECT_EQ(m.height, max_font_height);
    m = measure_font(japanese_face(), sized(-2'147'483'647 - 1, -2'147'483'647 - 1), 128).metrics;
    EXPECT_EQ(m.internal_leading, m.height - max_font_height);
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
