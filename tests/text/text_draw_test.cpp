/*
 * Draws Shift-JIS text into in-memory surfaces and checks the pixels, extents, touched boxes and
 * glyph cache sizes that result. A test gets its font through find, draws through a canvas, which
 * hands its pixels and a clip list to draw_text, and reads the outcome back with at or changed.
 * Where blended colours matter, coverage first draws the same text in white over black, and
 * raster::mix turns those values into the expected pixels. The font set and the glyph cache are
 * shared by the tests, so a test that counts cached glyphs clears the cache first.
 */
#include "text/text_draw.h"
#include "text/text_glyphs.h"
#include "raster/glyph_blend.h"
#include "testing/font_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace vuro::text {
namespace {

// "Windowsプログラム見本" in Shift-JIS: 7 half-width and 7 full-width characters, 21 bytes.
const std::string sample = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                           "\x8C\xA9\x96\x7B";

// Its three channels differ, so a blend that confused them would show in the pixel comparisons. No
// test here draws in this colour, which lets changed tell drawn pixels from untouched ones.
constexpr raster::pixel ground = 0x203040;
constexpr raster::pixel grey = 0xC0C0C0;
// The default clip. Its right edge minus its left does not fit an int, so drawing with it also
// shows that the clip can be cut to the surface without measuring its width first.
constexpr raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// The set keeps the fonts most recently asked for, more than any test here uses.
const font& find(const font_request& r) {
    // The reference returned below is used after the local f is gone, so it stays good only as
    // long as the set itself holds the font.
    const auto f = fonts().find(r);
    // A reference cannot be null, so a missing font ends the test here, with the face name in the
    // message.
    if (!f) throw std::runtime_error("no font for " + r.face_name);
    return *f;
}

// Leaves background_colour at its default, since the tests expect such text to mix with whatever
// is below it.
text_style transparent(raster::pixel colour) {
    text_style s;
    s.opaque = false;
    s.text_colour = colour;
    return s;
}

// Does not set the opaque flag and so relies on text_style starting out opaque. If that default
// changed, the tests that expect a filled cell would fail.
text_style opaque(raster::pixel colour, raster::pixel background) {
    text_style s;
    s.text_colour = colour;
    s.background_colour = background;
    return s;
}

struct canvas {
    raster::surface pixels;

    // The tests that walk 640 by 400 pixels, and index coverage with y * 640 + x, depend on these
    // default sizes.
    explicit canvas(int width = 640, int height = 400, raster::pixel fill = ground)
        : pixels(width, height, fill) {}

    text_drawn draw(const font& f, int x, int y, const std::string& text, const text_style& style,
                    std::vector<raster::box> clip = {everywhere}) {
        // The length is in bytes, not characters: sample passes 21 for its 14 characters.
        return draw_text(pixels.view(), clip, f, x, y, text.data(), int(text.size()), style);
    }
    // Rows follow each other without padding. There is no range check, so x and y must lie on the
    // surface.
    raster::pixel at(int x, int y) const { return pixels.pixels()[y * pixels.width() + x]; }

    // The box around every pixel that is not `background`.
    raster::box changed(raster::pixel background = ground) const {
        // Starts inside out, so the first differing pixel sets all four edges. Right and bottom
        // are exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}.
        raster::box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (at(x, y) == background) continue;
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                     std::max(b.bottom, y + 1)};
            }
        }
        // When nothing differs the box is still inside out; returning a plain box{} lets tests
        // compare with raster::box{}.
        return b.empty() ? raster::box{} : b;
    }
};

// The coverage of each pixel: the text drawn in white over black.
std::vector<std::uint8_t> coverage(const font& f, int x, int y, const std::string& text) {
    // Over black, white text leaves the coverage itself in each channel, so the low byte is
    // enough. The result belongs to one font, text and position, and can be compared only with a
    // 640 by 400 drawing made with the same three.
    canvas c(640, 400, 0x000000);
    c.draw(f, x, y, text, transparent(0xFFFFFF));
    std::vector<std::uint8_t> out;
    for (raster::pixel p : c.pixels.pixels()) out.push_back(static_cast<std::uint8_t>(p & 0xFF));
    return out;
}

TEST(draw_text, sample_text_lies_in_its_cell_at_the_reference_point) {
    const font& f = find(mincho_request(150, 21));
    // The ink bounds below fit this face; with a substitute they would say nothing, so the test
    // stops here.
    ASSERT_EQ(f.trace().face_name, "IPAMincho");
    canvas c;
    text_drawn drawn = c.draw(f, 70, 100, sample, transparent(grey));
    // 7 half-width advances of 21 and 7 full-width ones of 42, by a cell of 150.
    EXPECT_EQ(drawn.extent.width, 441);
    EXPECT_EQ(drawn.extent.height, 150);
    // Measuring without drawing has to agree with the width that drawing reports.
    EXPECT_EQ(text_extent(f, sample.data(), 21).width, 441);

    raster::box ink = c.changed();
    EXPECT_GE(ink.left, 70);
    EXPECT_LE(ink.right, 70 + 441);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 100 + 150);
    // The ink fills the run: from the W at the start to the last kanji, cap height to descent.
    EXPECT_LE(ink.left, 72);
    // The cell ends at 511, so the last kanji must reach at least 505.
    EXPECT_GE(ink.right, 70 + 441 - 6);
    EXPECT_LE(ink.top, 100 + 120 - 100);  // tall glyphs reach far above the baseline at 120
    EXPECT_GE(ink.bottom, 100 + 120 + 5); // and below it
    // For transparent text the touched box is the ink itself, not the cell; opaque text reports
    // the whole cell.
    EXPECT_EQ(drawn.touched, ink);
}

TEST(draw_text, transparent_text_is_smoothed_over_what_is_below) {
    const font& f = find(mincho_request(150, 21));
    std::vector<std::uint8_t> alpha = coverage(f, 70, 100, sample);
    canvas c;
    c.draw(f, 70, 100, sample, transparent(grey));
    int partial = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::uint8_t a = alpha[y * 640 + x];
            // Also covers the pixels around the glyphs, where a coverage of 0 must leave the
            // ground as it was. ASSERT stops at the first wrong pixel instead of reporting
            // thousands.
            ASSERT_EQ(c.at(x, y), raster::mix(ground, grey, a)) << x << "," << y;
            partial += a > 0 && a < 255;
        }
    }
    // The loop above would also pass with coverage of only 0 and 255, so smoothing has to be shown
    // separately.
    EXPECT_GT(partial, 500); // anti-aliased edges: colours between the two
}

TEST(draw_text, opaque_text_fills_its_cell_first) {
    const font& f = find(mincho_request(150, 21));
    std::vector<std::uint8_t> alpha = coverage(f, 70, 100, sample);
    canvas c;
    text_drawn drawn = c.draw(f, 70, 100, sample, opaque(grey, 0xFFFFFF));
    const raster::box cell{70, 100, 70 + 441, 100 + 150};
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Two steps in order: the cell turns white, then the glyphs are mixed over that white.
            // Smoothed edges inside the cell therefore hold no trace of the ground.
            raster::pixel below = cell.contains(x, y) ? 0xFFFFFF : ground;
            ASSERT_EQ(c.at(x, y), raster::mix(below, grey, alpha[y * 640 + x])) << x << "," << y;
        }
    }
    EXPECT_EQ(drawn.touched, cell);
}

TEST(draw_text, changes_nothing_outside_the_clip) {
    const font& f = find(mincho_request(150, 21));
    canvas whole;
    whole.draw(f, 70, 100, sample, opaque(grey, 0xFFFFFF));
    // The first box lies within the cell's height, the second runs past it above and below, and
    // columns 260 to 299 between them stay closed.
    const std::vector<raster::box> clip = {{150, 120, 260, 200}, {300, 0, 330, 400}};
    canvas clipped;
    text_drawn drawn = clipped.draw(f, 70, 100, sample, opaque(grey, 0xFFFFFF), clip);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool inside = clip[0].contains(x, y) || clip[1].contains(x, y);
            ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : ground) << x << "," << y;
        }
    }
    // Cut to the cell {70, 100, 511, 250}, the clip boxes become {150, 120, 260, 200} and {300,
    // 100, 330, 250}. The touched box surrounds both, so it includes the gap between them although
    // nothing is drawn there.
    EXPECT_EQ(drawn.touched, (raster::box{150, 100, 330, 250}));

    canvas none;
    // An empty clip list lets nothing through; it does not mean unclipped.
    EXPECT_TRUE(none.draw(f, 70, 100, sample, opaque(grey, 0xFFFFFF), {}).touched.empty());
    // This clip ends at x 60 and the text starts at 70.
    EXPECT_TRUE(
        none.draw(f, 70, 100, sample, transparent(grey), {{0, 0, 60, 400}}).touched.empty());
    EXPECT_EQ(none.changed(), raster::box{});
}

TEST(draw_text, alignment_places_the_cell_around_the_reference_point) {
    const font& f = find(mincho_request(40, 0));
    const int width = text_extent(f, "ab", 2).width;
    const int ascent = f.metrics().ascent;
    // With a width of 0, the left, right and centre cases would all expect the same place.
    ASSERT_GT(width, 0);
    // The flags overlap in their bits: 6 contains 2, and 24 contains 8. Code that tested single
    // bits would take centred text for right-aligned, or baseline for bottom, and these rows would
    // catch it.
    struct align_case {
        unsigned align;
        int left, top;
    };
    // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6; TA_TOP 0, TA_BOTTOM 8, TA_BASELINE 24.
    const align_case cases[] = {
        {0, 300, 200},
        {2, 300 - width, 200},
        {6, 300 - width / 2, 200},
        {8, 300, 200 - 40},
        {24, 300, 200 - ascent},
        {2 | 24, 300 - width, 200 - ascent},
        {6 | 8, 300 - width / 2, 200 - 40},
    };
    for (const auto& c : cases) {
        // Glyphs in the background colour: only the cell shows.
        canvas aligned;
        text_style style = opaque(0xFFFFFF, 0xFFFFFF);
        style.align = c.align;
        aligned.draw(f, 300, 200, "ab", style);
        // For align 8 the reference point is the cell's bottom edge, so the cell covers rows 160
        // to 199.
        EXPECT_EQ(aligned.changed(), (raster::box{c.left, c.top, c.left + width, c.top + 40}))
            << "align " << c.align;
    }
}

TEST(draw_text, width_stretches_advances_and_glyphs) {
    const font& narrow = find(mincho_request(150, 21));
    const font& wide = find(mincho_request(150, 42));
    EXPECT_EQ(wide.metrics().average_width, 2 * narrow.metrics().average_width);
    // Twice the 441 of the narrow font: 7 advances of 42 and 7 of 84.
    EXPECT_EQ(text_extent(wide, sample.data(), 21).width, 882);
    canvas a, b;
    a.draw(narrow, 0, 0, "\x8C\xA9", transparent(grey)); // 見
    b.draw(wide, 0, 0, "\x8C\xA9", transparent(grey));
    raster::box ink_a = a.changed(), ink_b = b.changed();
    // Ink edges fall on whole pixels, so the ratio is only close to 2. The height must match
    // exactly, because the stretch is horizontal.
    EXPECT_NEAR(double(ink_b.width()) / double(ink_a.width()), 2.0, 0.1);
    EXPECT_EQ(ink_b.height(), ink_a.height());
}

TEST(draw_text, non_antialiased_quality_draws_whole_pixels) {
    font_request r = mincho_request(40, 0);
    r.quality = 3; // NONANTIALIASED_QUALITY
    const font& f = find(r);
    std::vector<std::uint8_t> alpha = coverage(f, 10, 10, sample);
    int ink = 0;
    for (std::uint8_t a : alpha) {
        ASSERT_TRUE(a == 0 || a == 255) << int(a);
        ink += a == 255;
    }
    // A blank drawing would pass the loop above, as 0 is allowed there.
    EXPECT_GT(ink, 200);
}

TEST(draw_text, undecodable_bytes_draw_the_default_character) {
    const font& f = find(mincho_request(40, 0));
    canvas lone, middle_dot;
    lone.draw(f, 10, 10, "\x81", transparent(grey));           // a lead byte at the end
    middle_dot.draw(f, 10, 10, "\x81\x45", transparent(grey)); // U+30FB
    // Without this, two blank canvases would compare equal below.
    EXPECT_FALSE(middle_dot.changed().empty());
    EXPECT_TRUE(std::ranges::equal(lone.pixels.pixels(), middle_dot.pixels.pixels()));
}

TEST(draw_text, empty_text_draws_nothing) {
    const font& f = find(mincho_request(40, 0));
    canvas c;
    // The opaque cell has a height but no width, so there is no background to fill either.
    EXPECT_EQ(c.draw(f, 10, 10, "", opaque(grey, 0xFFFFFF)).extent.width, 0);
    EXPECT_EQ(c.draw(f, 10, 10, "", transparent(grey)).extent.height, 40);
    EXPECT_EQ(c.changed(), raster::box{});
}

TEST(draw_text, huge_or_far_away_text_costs_only_what_is_visible) {
    canvas c(64, 64);
    // The cache may hold glyphs from earlier tests, which would spoil the count of 0 below.
    glyph_cache().clear();
    const font& huge = find(mincho_request(1'000'000, 0));
    // A requested height beyond the limit is cut to max_font_height rather than refused.
    EXPECT_EQ(huge.metrics().height, max_font_height);
    // The middle of a "■" some 15000 pixels wide covers the whole clip.
    const raster::box clip{16, 16, 48, 48};
    // Starting at -7400, the clip shows pixels 7416 to 7447 of the glyph in both directions, well
    // inside the square.
    text_drawn drawn = c.draw(huge, -7400, -7400, "\x81\xA1", transparent(grey), {clip});
    EXPECT_EQ(c.changed(), clip);
    // The box alone could hide holes or half-covered pixels, so two opposite corners are checked
    // for the full text colour. 47 is the last column and row inside the clip.
    EXPECT_EQ(c.at(16, 16), grey);
    EXPECT_EQ(c.at(47, 47), grey);
    EXPECT_EQ(drawn.touched, clip);
    EXPECT_EQ(glyph_cache().size(), 0u); // rendered for the visible part only, not kept

    canvas far;
    const font& f = find(mincho_request(150, 21));
    // From INT_MAX - 300 a run of 441 would end 141 past INT_MAX, so computing its right edge in
    // an int would overflow. The other two start at the limits themselves.
    for (int x : {INT_MAX, INT_MAX - 300, INT_MIN}) {
        EXPECT_TRUE(far.draw(f, x, 0, sample, opaque(grey, 0xFFFFFF)).touched.empty()) << x;
    }
    EXPECT_EQ(far.changed(), raster::box{});
}

TEST(draw_text, simulated_bold_and_italic) {
    auto ink_sum = [](const std::vector<std::uint8_t>& alpha) {
        long sum = 0;
        for (std::uint8_t a : alpha) sum += a;
        return sum;
    };
    // Mean x of the ink in rows [top, bottom).
    auto ink_centre = [](const std::vector<std::uint8_t>& alpha, int top, int bottom) {
        // The rows given must contain ink, as an empty band would divide 0 by 0.
        double sum = 0, weighted = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 640; ++x) {
                sum += alpha[y * 640 + x];
                weighted += double(alpha[y * 640 + x]) * x;
            }
        }
        return weighted / sum;
    };
    font_request bold_request = mincho_request(100, 0);
    bold_request.weight = 700;
    const font& regular = find(mincho_request(100, 0));
    const font& bold = find(bold_request);
    EXPECT_EQ(bold.metrics().weight, 700);
    // Simulated bold widens each advance by one pixel, so two characters add 2.
    EXPECT_EQ(text_extent(bold, "l|", 2).width, text_extent(regular, "l|", 2).width + 2);
    // About one more pixel in every row of the two upright strokes.
    EXPECT_GT(ink_sum(coverage(bold, 10, 10, "l|")) - ink_sum(coverage(regular, 10, 10, "l|")),
              255 * 100);

    font_request italic_request = mincho_request(100, 0);
    italic_request.italic = true;
    const font& italic = find(italic_request);
    EXPECT_EQ(italic.metrics().italic, 1);
    // "|" is upright: slanted, its top lies right of its bottom by about tan 12° of the height.
    std::vector<std::uint8_t> upright = coverage(regular, 100, 10, "|");
    std::vector<std::uint8_t> slanted = coverage(italic, 100, 10, "|");
    // The control: without slant both bands have the same centre, so the shift measured next comes
    // from the italic.
    EXPECT_NEAR(ink_centre(upright, 30, 50) - ink_centre(upright, 80, 100), 0, 1);
    // The two bands lie 50 rows apart, and 50 * 0.2126 is about 10.6 pixels.
    EXPECT_NEAR(ink_centre(slanted, 30, 50) - ink_centre(slanted, 80, 100), 50 * 0.2126, 2);
}

TEST(draw_text, glyphs_are_rendered_once_per_size_and_only_when_seen) {
    const font& f = find(mincho_request(150, 21));
    glyph_cache().clear();
    // Wide enough for the whole run of 882 drawn below. On 640 pixels the last characters would be
    // out of sight and so missing from the count.
    canvas c(1000, 400);
    c.draw(f, 70, 100, sample, transparent(grey));
    // The 14 characters of sample are all different, so each adds one entry.
    EXPECT_EQ(glyph_cache().size(), 14u);
    c.draw(f, 0, 0, sample, transparent(grey));
    // Neither another position, nor another colour, nor asking for the font again may add entries.
    c.draw(find(mincho_request(150, 21)), 5, 5, sample, transparent(0xFF0000));
    EXPECT_EQ(glyph_cache().size(), 14u);
    // Another width needs its own 14 glyphs beside the first 14.
    c.draw(find(mincho_request(150, 42)), 0, 0, sample, transparent(grey));
    EXPECT_EQ(glyph_cache().size(), 28u);

    // With the clip over the first characters only, the others are not rendered at all.
    glyph_cache().clear();
    c.draw(f, 0, 0, sample, transparent(grey), {{0, 0, 60, 400}});
    // At 21 pixels each, three characters start before x 60. The upper bound leaves room for
    // neighbours whose ink might reach into the clip.
    EXPECT_GE(glyph_cache().size(), 3u);
    EXPECT_LE(glyph_cache().size(), 5u);
}

} // namespace
} // namespace vuro::text
