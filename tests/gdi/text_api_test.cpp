/*
 * Checks the GDI text calls against the text engine that is meant to serve them. Most tests create
 * a memory canvas, select a font in its DC, call the A-suffixed API and then compare pixels, boxes
 * or metrics with what the engine gives for the same font at its device size. Expected sizes
 * mostly come from the engine, while a table of fixed extents pins the stock and created fonts.
 * Later tests cover bad arguments, the trace lines the calls record, and a child process that has
 * no fonts. A font has to be deselected before it is deleted, so the scope of its holder inside
 * that of the DC matters.
 */
#include "canvas.h"
#include "child_process.h"
#include "gdi/dc_target.h"
#include "text/text_draw.h"
#include "testing/font_testing.h"
#include "testing/trace_testing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vuro::gdi {
namespace {

using test::canvas;

// "Windowsプログラム見本" in Shift-JIS.
const std::string sample = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                           "\x8C\xA9\x96\x7B";

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
// Used as the only clip box, this cuts nothing off, so the engine's drawing is bounded by the
// surface alone.
constexpr raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// A positive height asks for the cell height and a negative one for the em; width 0 leaves the
// width to the font mapper. The caller owns the handle, which the tests pass straight to
// `selected`.
HFONT create_mincho(int height, int width) {
    return CreateFontA(height, width, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                       CLIP_TT_ALWAYS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO");
}

// The same font as the engine sees it in device pixels.
const text::font& engine_mincho(int height, int width) {
    const auto f = text::fonts().find(text::mincho_request(height, width));
    // Without a font there is nothing to compare with; the exception makes gtest fail the test at
    // once instead of going on with a null font.
    if (!f) throw std::runtime_error("no font for MSMINCHO");
    return *f;
}

// A font created for a DC and selected in it for the test's duration.
class selected {
  public:
    // Keeps the font that was selected before, because the destructor needs it to free `font_`
    // from the DC. Declare the holder after the canvas, so that it is destroyed while the DC still
    // exists.
    selected(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
    // The old font goes back first: a font should not be deleted while it is selected in a DC.
    ~selected() {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    // A copy would restore the old font and delete the same handle a second time.
    selected(const selected&) = delete;
    selected& operator=(const selected&) = delete;

  private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// The box around every pixel that differs from `background`; empty when none does.
raster::box changed_box(const canvas& c, COLORREF background = 0) {
    // Starts inside out, so the first differing pixel sets all four sides. A single pixel at (3,
    // 4) gives {3, 4, 4, 5}: right and bottom are exclusive.
    raster::box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.at(x, y) == background) continue;
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                 std::max(b.bottom, y + 1)};
        }
    }
    // With no differing pixel the box is still inside out; returning the zero box lets callers
    // compare with `raster::box{}`.
    return b.empty() ? raster::box{} : b;
}

// The text cell alone: glyphs in the background colour over an opaque cell.
void draw_cell(HDC dc, int x, int y, const char* text) {
    // With text and background both red, ink inside the cell vanishes, smoothed edges included,
    // and a solid rectangle is left. Ink that overhangs the cell would still widen the red area.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, red);
    SetTextColor(dc, red);
    // A failed ASSERT in a helper leaves only the helper, so the calling test carries on and its
    // own checks run too.
    ASSERT_TRUE(TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))));
}

TEST(text_out, draws_the_dc_font_at_the_device_point_as_the_engine_does) {
    canvas c(640, 400);
    selected held(c.dc(), create_mincho(150, 21));
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), white);
    // The logical point (65, 107) becomes the device point (65 + 5, 107 - 7) = (70, 100), which is
    // where the engine draws below.
    SetViewportOrgEx(c.dc(), 5, -7, nullptr);
    // The count is in bytes: 7 single-byte letters and 7 double-byte characters make 21.
    ASSERT_TRUE(TextOutA(c.dc(), 65, 107, sample.data(), 21));

    raster::surface expected(640, 400);
    text::text_style style;
    style.opaque = false;
    // White has the same value in either channel order, so no conversion is needed here; the
    // comparison below converts the engine's pixels to COLORREF.
    style.text_colour = 0xFFFFFF;
    text::draw_text(expected.view(), {&everywhere, 1}, engine_mincho(150, 21), 70, 100,
                    sample.data(), 21, style);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            // ASSERT stops at the first mismatch; EXPECT could report up to 256,000 of them.
            ASSERT_EQ(c.at(x, y), pixel_to_colour(expected.pixels()[y * 640 + x])) << x << "," << y;
        }
    }
    // Two blank images would also be equal, so this makes sure that text was really drawn.
    EXPECT_GT(c.count(white), 2000);
}

TEST(text_out, takes_background_mode_colours_and_alignment_from_the_dc) {
    const text::font& f = engine_mincho(40, 0);
    // Width, height and ascent come from the engine, so the expected cells follow whatever font it
    // finds.
    const int w = text::text_extent(f, "ab", 2).width;
    const int h = f.metrics().height;
    const int a = f.metrics().ascent;
    struct align_case {
        UINT align;
        raster::box cell;
    };
    // The reference point is (200, 150) throughout. TA_BASELINE puts the cell top one ascent above
    // it, and TA_CENTER takes off half the width with integer division: a width of 41 would span
    // 180 to 221.
    const align_case cases[] = {
        {TA_LEFT | TA_TOP, {200, 150, 200 + w, 150 + h}},
        {TA_RIGHT | TA_BASELINE, {200 - w, 150 - a, 200, 150 - a + h}},
        {TA_CENTER | TA_BOTTOM, {200 - w / 2, 150 - h, 200 - w / 2 + w, 150}},
    };
    for (const auto& k : cases) {
        canvas c(400, 300);
        selected held(c.dc(), create_mincho(40, 0));
        SetTextAlign(c.dc(), k.align);
        draw_cell(c.dc(), 200, 150, "ab");
        EXPECT_EQ(changed_box(c), k.cell) << "align " << k.align;
        // The box alone would miss holes; a red count of w * h shows that the cell is filled
        // completely.
        EXPECT_EQ(c.count(red), w * h) << "align " << k.align;
    }

    canvas c(400, 300);
    selected held(c.dc(), create_mincho(40, 0));
    SetBkColor(c.dc(), green);
    SetTextColor(c.dc(), red);
    // In transparent mode the green background colour is set but must not reach the canvas.
    SetBkMode(c.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutA(c.dc(), 200, 150, "ab", 2));
    EXPECT_EQ(c.count(green), 0);
    EXPECT_GT(c.count(red), 50);
    // The same text is drawn again over itself, now with its cell. Glyph ink takes less than half
    // of the cell, so more than half must be green.
    SetBkMode(c.dc(), OPAQUE);
    ASSERT_TRUE(TextOutA(c.dc(), 200, 150, "ab", 2));
    EXPECT_GT(c.count(green), w * h / 2);
}

TEST(text_out, a_new_dc_draws_with_the_system_font_black_on_white) {
    // The canvas starts red so that both the black text and the white cell stand out from it. No
    // font, colour or mode is set, which leaves the DC's defaults to be tested.
    canvas c(200, 60, red);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    ASSERT_TRUE(TextOutA(c.dc(), 10, 20, "Hello", 5));
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), "Hello", 5, &size));
    EXPECT_EQ(changed_box(c, red), (raster::box{10, 20, 10 + size.cx, 20 + 16}));
    EXPECT_GT(c.count(white), 0);
    EXPECT_GT(c.count(0), 0);
}

TEST(text_out, sizes_the_font_by_the_y_scale_and_measures_in_logical_units) {
    struct mapping_case {
        SIZE window, viewport;
        int height, width;               // as given to CreateFontA, logical units
        int device_height, device_width; // what the DC draws with
        double x_units, y_units;         // logical units per device pixel
    };
    // Height and width are both scaled by the y scale. With window {4, 2}, height 80 becomes 80 /
    // 2 = 40 and width 30 becomes 30 / 2 = 15, not 30 / 4; only the measured widths go back
    // through the x scale of 4. In the last row 1 / 10 would round to 0, which asks for a default
    // size, so the device height is held at 1.
    const mapping_case cases[] = {
        {{1, 1}, {1, 1}, 40, 0, 40, 0, 1, 1},
        {{2, 2}, {1, 1}, 80, 0, 40, 0, 2, 2},
        {{1, 2}, {1, 1}, 80, 0, 40, 0, 1, 2}, // the x scale leaves the glyphs alone
        {{4, 2}, {1, 1}, 80, 30, 40, 15, 4, 2},
        {{1, -1}, {1, 1}, 40, 0, 40, 0, 1, 1}, // y up: the text stays upright below its point
        {{1, 1}, {3, 3}, -20, 0, -60, 0, 1.0 / 3, 1.0 / 3},
        {{10, 10}, {1, 1}, 1, 0, 1, 0, 10, 10}, // a tiny size stays tiny, not the default
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << k.height << " width " << k.width
                                          << " window " << k.window.cx << "x" << k.window.cy);
        canvas c(400, 400);
        selected held(c.dc(), create_mincho(k.height, k.width));
        // The mode has to come first: in MM_TEXT the two extent calls below have no effect.
        SetMapMode(c.dc(), MM_ANISOTROPIC);
        SetWindowExtEx(c.dc(), k.window.cx, k.window.cy, nullptr);
        SetViewportExtEx(c.dc(), k.viewport.cx, k.viewport.cy, nullptr);
        // The viewport origin is in device pixels, so logical (0, 0) lands on (100, 200) under
        // each mapping.
        SetViewportOrgEx(c.dc(), 100, 200, nullptr);
        draw_cell(c.dc(), 0, 0, "  "); // no ink: the cell alone, even where glyphs overhang it

        const text::font& device = engine_mincho(k.device_height, k.device_width);
        const text::text_metrics& m = device.metrics();
        const int cell = text::text_extent(device, "  ", 2).width;
        // Canvas pixels are device pixels, so the cell is checked against the engine's figures
        // without conversion.
        EXPECT_EQ(changed_box(c), (raster::box{100, 200, 100 + cell, 200 + m.height}));
        const int w = text::text_extent(device, "ab", 2).width;

        // These turn device pixels into logical units, rounded to the nearest: 40 pixels at 2
        // units each give 80, and 60 pixels at a third of a unit give 20.
        const auto x = [&](int v) { return std::lround(v * k.x_units); };
        const auto y = [&](int v) { return std::lround(v * k.y_units); };
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, y(m.height));
        EXPECT_EQ(tm.tmAscent, y(m.ascent));
        EXPECT_EQ(tm.tmDescent, y(m.descent));
        EXPECT_EQ(tm.tmInternalLeading, y(m.internal_leading));
        EXPECT_EQ(tm.tmAveCharWidth, x(m.average_width));
        EXPECT_EQ(tm.tmMaxCharWidth, x(m.max_width));
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), "ab", 2, &size));
        EXPECT_EQ(size.cx, x(w));
        EXPECT_EQ(size.cy, y(m.height));
    }
}

TEST(text_metrics_of_a_dc, describe_the_selected_font) {
    canvas c(10, 10);
    // Underline and strikeout are asked for here but are unknown to `engine_mincho`, which takes
    // only height and width. The two flags checked below therefore have to follow the request,
    // while the other figures agree with the plain font.
    selected held(c.dc(), CreateFontA(150, 21, 0, 0, FW_MEDIUM, 0, TRUE, TRUE, SHIFTJIS_CHARSET,
                                      OUT_TT_PRECIS, CLIP_TT_ALWAYS, PROOF_QUALITY,
                                      VARIABLE_PITCH | FF_ROMAN, "MSMINCHO"));
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
    const text::text_metrics& m = engine_mincho(150, 21).metrics();
    EXPECT_EQ(tm.tmHeight, 150);
    EXPECT_EQ(tm.tmAveCharWidth, 21);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 150);
    EXPECT_EQ(tm.tmExternalLeading, m.external_leading);
    EXPECT_EQ(tm.tmWeight, m.weight);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(tm.tmPitchAndFamily, m.pitch_and_family);
    EXPECT_EQ(tm.tmDefaultChar, m.default_char);
    EXPECT_EQ(tm.tmBreakChar, ' ');
    EXPECT_EQ(tm.tmItalic, 0);
    EXPECT_EQ(tm.tmUnderlined, TRUE);
    EXPECT_EQ(tm.tmStruckOut, TRUE);
    SIZE size{};
    // The 21 bytes are 14 characters, so the width is 147 + 294 = 441.
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), sample.data(), 21, &size));
    EXPECT_EQ(size.cx, 7 * 21 + 7 * 42); // half-width letters, full-width kana and kanji
    EXPECT_EQ(size.cy, 150);
}

// The charset GetTextMetricsA and GetTextCharset report, as Wine reports it on this system: the
// default charset realises as ANSI, whatever face serves it.
TEST(text_metrics_of_a_dc, report_the_charset_the_font_realises) {
    struct charset_case {
        int asked;
        const char* face;
        int reported;
    };
    // The reported charset follows the one asked for, not the face: the same IPAMincho or empty
    // name gives different answers in different rows.
    const charset_case cases[] = {
        {SHIFTJIS_CHARSET, "MS Mincho", SHIFTJIS_CHARSET},
        {SHIFTJIS_CHARSET, "", SHIFTJIS_CHARSET},
        {DEFAULT_CHARSET, "MS Mincho", ANSI_CHARSET},
        {DEFAULT_CHARSET, "IPAMincho", ANSI_CHARSET},
        {DEFAULT_CHARSET, "", ANSI_CHARSET},
        {ANSI_CHARSET, "Arial", ANSI_CHARSET},
        {ANSI_CHARSET, "IPAMincho", ANSI_CHARSET},
    };
    canvas c(10, 10);
    for (const auto& k : cases) {
        // The holder ends with each pass, so the next font is selected in a DC that has its
        // original font back.
        selected held(c.dc(), CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DWORD(k.asked), 0, 0, 0,
                                          DEFAULT_PITCH, k.face));
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
        EXPECT_EQ(tm.tmCharSet, k.reported) << k.asked << " \"" << k.face << '"';
        EXPECT_EQ(GetTextCharset(c.dc()), k.reported) << k.asked << " \"" << k.face << '"';
    }
    EXPECT_EQ(GetTextCharset(nullptr), DEFAULT_CHARSET);
}

TEST(text_out, with_update_cp_draws_at_the_current_position_and_moves_it) {
    struct cp_case {
        int units; // logical units per device pixel
        UINT align;
        POINT start;         // the current position before, logical
        raster::point point; // the device reference point the text is placed by
        int moves;           // text widths the current position moves right
    };
    // In the row with 2 units per pixel, the logical start (20, 40) is the device point (10, 20).
    // TA_RIGHT moves the position left by one width, and TA_CENTER leaves it where it was.
    const cp_case cases[] = {
        {1, TA_UPDATECP | TA_LEFT, {10, 20}, {10, 20}, 1},
        {1, TA_UPDATECP | TA_RIGHT, {300, 20}, {300, 20}, -1},
        {1, TA_UPDATECP | TA_CENTER, {200, 20}, {200, 20}, 0},
        {2, TA_UPDATECP | TA_LEFT, {20, 40}, {10, 20}, 1},
        {1, TA_LEFT, {10, 20}, {50, 60}, 0}, // without the flag: the given point, no move
    };
    const int w = text::text_extent(engine_mincho(40, 0), "ab", 2).width;
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "align " << k.align << " units " << k.units);
        canvas c(400, 200);
        // Scaling the height with the mapping keeps the device height at 40, so one measured width
        // serves all the rows.
        selected held(c.dc(), create_mincho(40 * k.units, 0));
        SetMapMode(c.dc(), MM_ANISOTROPIC);
        SetWindowExtEx(c.dc(), k.units, k.units, nullptr);
        SetViewportExtEx(c.dc(), 1, 1, nullptr);
        MoveToEx(c.dc(), k.start.x, k.start.y, nullptr);
        SetTextAlign(c.dc(), k.align);
        // The point passed here is device (50, 60), away from the starting positions, so text
        // placed by the wrong point would show up in the box.
        draw_cell(c.dc(), 50 * k.units, 60 * k.units, "ab");

        int left = k.point.x;
        // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the whole field is masked before
        // comparing; testing the TA_RIGHT bit alone would also match centred text.
        if ((k.align & TA_CENTER) == TA_RIGHT) left -= w;
        if ((k.align & TA_CENTER) == TA_CENTER) left -= w / 2;
        EXPECT_EQ(changed_box(c), (raster::box{left, k.point.y, left + w, k.point.y + 40}));
        POINT now{};
        GetCurrentPositionEx(c.dc(), &now);
        // The position is logical: at 2 units per pixel a run of w pixels moves it by 2 * w.
        EXPECT_EQ(now.x, k.start.x + k.moves * w * k.units);
        EXPECT_EQ(now.y, k.start.y);
    }
}

// Pixels of white text on black, drawn through TextOutA.
std::uint64_t drawn_hash(const char* bytes, int count, int* white_pixels = nullptr) {
    // Canvas size, font and position are fixed, so two byte strings that draw the same picture
    // give the same hash.
    canvas c(300, 60);
    selected held(c.dc(), create_mincho(40, 0));
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), white);
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(TextOutA(c.dc(), 10, 10, bytes, count));
    if (white_pixels) *white_pixels = c.count(white);
    return c.hash();
}

TEST(text_out, decodes_only_the_given_bytes_and_shows_broken_ones_as_the_default_character) {
    struct same_case {
        const char* bytes;
        int count;
        const char* as;
        int as_count;
    };
    // In the second row the trail byte does exist in memory, but the count of 1 excludes it, so
    // the lead byte has to be treated as broken rather than completed.
    const same_case cases[] = {
        {"a\x83", 2, "a\x81\x45", 3},   // a lone lead byte at the end: U+30FB
        {"\x83\x76", 1, "\x81\x45", 2}, // the count ends inside a character
        {"ab", 1, "a", 1},
    };
    for (const auto& k : cases) {
        int ink = 0;
        EXPECT_EQ(drawn_hash(k.bytes, k.count, &ink), drawn_hash(k.as, k.as_count)) << k.bytes;
        // Two empty pictures would have equal hashes as well, so some ink is required.
        EXPECT_GT(ink, 0) << k.bytes;
        // Measuring needs a DC but no pixels, so one pixel is enough.
        canvas c(1, 1);
        selected held(c.dc(), create_mincho(40, 0));
        SIZE a{}, b{};
        GetTextExtentPoint32A(c.dc(), k.bytes, k.count, &a);
        GetTextExtentPoint32A(c.dc(), k.as, k.as_count, &b);
        EXPECT_EQ(a.cx, b.cx) << k.bytes;
    }
}

TEST(text_out, draws_unsmoothed_glyphs_into_a_monochrome_bitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    // One plane at one bit per pixel: such a bitmap has no room for the grey levels of smoothed
    // glyphs.
    HBITMAP bitmap = CreateBitmap(300, 60, 1, 1, nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    {
        // The inner scope puts the old font back and deletes this one before the DC itself is
        // deleted.
        selected held(dc, create_mincho(40, 0));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, white);
        ASSERT_TRUE(TextOutA(dc, 10, 10, "\x8C\xA9\x96\x7B", 4));
    }
    int lit = 0;
    for (raster::pixel p : bitmap_pixels(bitmap)->pixels()) {
        // Any value between black and white would mean that a smoothed pixel got through.
        ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << std::hex << p;
        lit += p == 0xFFFFFF;
    }
    EXPECT_GT(lit, 100);
    // The bitmap is taken out of the DC before it is deleted, and the DC goes last.
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A window lending its pixels to a DC, recording what it is told was drawn.
class fake_window : public dc_target_source {
  public:
    // The surface is larger than the visible area, so drawing that runs past x 120 or y 80 leaves
    // pixels the test can find.
    raster::surface pixels{300, 100};
    raster::box visible{0, 0, 120, 80};
    std::vector<raster::box> drawn_areas;

    dc_target target() override {
        dc_target t;
        t.surface = pixels.view();
        t.visible = visible;
        return t;
    }
    void drawn(const raster::box& area) override { drawn_areas.push_back(area); }
};

TEST(text_out, on_a_window_dc_draws_inside_the_visible_area_and_reports_where) {
    // The test keeps its own share of the window, so pixels and reports can still be read after
    // the DC has drawn.
    auto window = std::make_shared<fake_window>();
    HDC dc = create_target_dc(window);
    {
        selected held(dc, create_mincho(40, 0));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, white);
        ASSERT_TRUE(TextOutA(dc, 20, 10, "WWWWWW", 6)); // runs past the visible right edge
    }
    // One call has to give exactly one report, and the element access below relies on that.
    ASSERT_EQ(window->drawn_areas.size(), 1u);
    const raster::box reported = window->drawn_areas[0];
    // A box that equals its intersection with the visible area lies wholly inside it.
    EXPECT_EQ(raster::intersect(reported, window->visible), reported);
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (window->pixels.pixels()[y * 300 + x] == 0) continue;
            // Lit pixels must lie in the reported box, and that box is already known to be
            // visible, so this also proves the clipping. The report may be larger than the ink.
            ASSERT_TRUE(reported.contains(x, y)) << x << "," << y;
            ++lit;
        }
    }
    EXPECT_GT(lit, 50);
    release_target_dc(dc);
}

// Extents and cells as GDI answers them with the same font files (the stock fonts, sized fonts
// of DejaVu Sans, DejaVu Sans Mono and IPA Mincho): the em a whole number of pixels, advances
// rounded as the rasteriser rounds them, a squeezed width rounding each advance up, a
// fixed-pitch Japanese request getting the fixed-pitch face.
TEST(text_extent, measures_the_stock_and_created_fonts_as_gdi_does) {
    struct font_case {
        int stock; // -1: created from the fields below
        int height;
        int width;
        int weight;
        BYTE charset;
        BYTE pitch_and_family;
        const char* face;
        const char* text;
        LONG cx;
        LONG cy;
    };
    const char* roses = "Roses are red,";
    const char* welcome = "\x82\xe6\x82\xa4\x82\xb1\x82\xbb"; // ようこそ
    // The fixed-pitch rows can be checked by hand: 14 characters at 8 pixels give 112, 5 at 13
    // give 65, and 4 kana at 44 give 176. The two Courier New rows of height 24 differ only in
    // pitch and family, and that alone changes the width from 65 to 59.
    const font_case cases[] = {
        {SYSTEM_FONT, 0, 0, 0, 0, 0, nullptr, roses, 106, 16},
        {DEVICE_DEFAULT_FONT, 0, 0, 0, 0, 0, nullptr, roses, 115, 16},
        {DEFAULT_GUI_FONT, 0, 0, 0, 0, 0, nullptr, roses, 84, 13},
        {ANSI_FIXED_FONT, 0, 0, 0, 0, 0, nullptr, roses, 84, 11},
        {OEM_FIXED_FONT, 0, 0, 0, 0, 0, nullptr, roses, 84, 11},
        {ANSI_VAR_FONT, 0, 0, 0, 0, 0, nullptr, roses, 70, 11},
        {SYSTEM_FIXED_FONT, 0, 0, 0, 0, 0, nullptr, roses, 112, 16},
        {-1, 24, 0, 400, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier New", "Apple", 65, 24},
        {-1, 24, 0, 400, ANSI_CHARSET, 0, "Courier New", "Apple", 59, 24},
        {-1, 23, 0, 400, ANSI_CHARSET, 0, "Courier New", "Apple", 58, 24},
        {-1, -100, 0, 400, ANSI_CHARSET, 0, "Courier New", "Apple", 284, 117},
        {-1, 16, 8, 400, ANSI_CHARSET, 0, "DejaVu Sans", roses, 123, 16},
        {-1, 16, 3, 400, ANSI_CHARSET, 0, "DejaVu Sans", roses, 47, 16},
        {-1, 48, 0, 400, SHIFTJIS_CHARSET, FIXED_PITCH, "MS Mincho", welcome, 176, 49},
        {-1, 48, 0, 400, SHIFTJIS_CHARSET, FIXED_PITCH | FF_SWISS, "MS Gothic", welcome, 176, 49},
        {-1, 32, 16, FW_MEDIUM, SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO", "Apple",
         80, 32},
        {-1, 16, 0, 700, SHIFTJIS_CHARSET, FIXED_PITCH, "IPAMincho", "Apple", 40, 15},
    };
    canvas c(10, 10);
    for (const auto& k : cases) {
        const bool stock = k.stock >= 0;
        HFONT font = stock ? static_cast<HFONT>(GetStockObject(k.stock))
                           : CreateFontA(k.height, k.width, 0, 0, k.weight, 0, 0, 0, k.charset, 0,
                                         0, 0, k.pitch_and_family, k.face);
        HGDIOBJ old = SelectObject(c.dc(), font);
        SIZE size{};
        // The length is in bytes: the 4 kana of `welcome` count as 8.
        ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), k.text, int(std::strlen(k.text)), &size));
        EXPECT_EQ(size.cx, k.cx) << k.stock << " " << k.height << " " << k.text;
        EXPECT_EQ(size.cy, k.cy) << k.stock << " " << k.height << " " << k.text;
        SelectObject(c.dc(), old);
        // Stock fonts belong to the system and are left alone; only created ones are deleted,
        // after the old font is back in the DC.
        if (!stock) DeleteObject(font);
    }
}

TEST(text_calls, fail_for_bad_handles_and_arguments) {
    canvas c(50, 50);
    // This gives a handle that was valid once, which a check for null alone would let through.
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    TEXTMETRICA tm{};
    SIZE size{};
    for (HDC bad : {HDC{}, deleted}) {
        EXPECT_FALSE(TextOutA(bad, 0, 0, "a", 1));
        EXPECT_FALSE(GetTextMetricsA(bad, &tm));
        EXPECT_FALSE(GetTextExtentPoint32A(bad, "a", 1, &size));
    }
    // Clears the error left by the loop above, so the code read next can only come from the
    // negative count.
    SetLastError(0);
    EXPECT_FALSE(TextOutA(c.dc(), 0, 0, "a", -1));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_FALSE(TextOutA(c.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(GetTextExtentPoint32A(c.dc(), "a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(c.dc(), "a", 1, nullptr));
    EXPECT_FALSE(GetTextMetricsA(c.dc(), nullptr));
    // None of the refused calls may have touched the canvas.
    EXPECT_EQ(changed_box(c), raster::box{});

    // A null pointer is accepted when the count is 0, since no byte has to be read; with a count
    // of 3 it was refused above.
    EXPECT_TRUE(TextOutA(c.dc(), 0, 0, nullptr, 0));
    // Text far outside the canvas still succeeds, and position arithmetic at the ends of the int
    // range must not bring it back into view.
    EXPECT_TRUE(TextOutA(c.dc(), INT_MAX, INT_MIN, "a", 1));
    EXPECT_EQ(changed_box(c), raster::box{});
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), nullptr, 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0); // no text, no height either
}

TEST(text_out, traces_the_face_file_and_size_it_draws_with) {
    canvas c(10, 10);
    selected held(c.dc(), create_mincho(150, 21));
    trace::start_recording(trace::channel::gdi);
    TextOutA(c.dc(), 70, 100, sample.data(), 21);
    std::string line;
    // Other calls may record on the same channel, so the last line that starts with TextOutA is
    // picked out.
    for (const auto& l : trace::recorded(trace::channel::gdi))
        if (l.starts_with("TextOutA(")) line = l;
    EXPECT_NE(line.find(", 70, 100, 21, font \"MSMINCHO\" -> IPAMincho ("), std::string::npos)
        << line;
    // The stretch follows from the width asked for: a half-width character is half the em, 136 / 2
    // = 68, and 21 / 68 is 0.309. The directory of the font file is left out of both searches, so
    // it may differ between machines.
    EXPECT_NE(line.find(".ttf, face 0) em 136 stretch 0.309 cell 150) -> 1"), std::string::npos)
        << line;
}

// The last line the gdi channel recorded.
std::string last_gdi_line() {
    const auto lines = trace::recorded(trace::channel::gdi);
    // Calling `back()` on an empty vector is undefined; an empty string simply fails the caller's
    // check.
    return lines.empty() ? std::string() : lines.back();
}

// The font calls trace the face name asked for as text, never reading past its 32 bytes; a call
// on a bad DC still traces, with no font to show.
TEST(font_calls, trace_the_face_name_within_its_bytes) {
    trace::start_recording(trace::channel::gdi);
    // Forty characters do not fit the 32-byte face field, so the trace shows the first 31, with
    // the last byte left for the terminator.
    const std::string long_name(40, 'L');
    HFONT cut = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, long_name.c_str());
    EXPECT_TRUE(
        last_gdi_line().starts_with("CreateFontA(-11, 0, \"" + std::string(31, 'L') + "\") -> 0x"))
        << last_gdi_line();

    LOGFONTA unterminated{};
    unterminated.lfHeight = 20;
    // Fills all 32 bytes and leaves no terminator, so a trace that looked for one would run on
    // past the field.
    std::memset(unterminated.lfFaceName, 'F', sizeof unterminated.lfFaceName);
    HFONT full = CreateFontIndirectA(&unterminated);
    EXPECT_TRUE(last_gdi_line().starts_with("CreateFontIndirectA(20, \"" + std::string(32, 'F') +
                                            "\") -> 0x"))
        << last_gdi_line();

    // A null description gives a null font, yet the call still leaves a line in the trace.
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_TRUE(last_gdi_line().starts_with("CreateFontIndirectA(NULL) -> ")) << last_gdi_line();

    EXPECT_FALSE(TextOutA(nullptr, 1, 2, "a", 1));
    EXPECT_TRUE(last_gdi_line().ends_with(", 1, 2, 1, without a font) -> 0")) << last_gdi_line();
    DeleteObject(cut);
    DeleteObject(full);
}

// Without any font the text draws nothing, the metrics are not known, and standard error says
// so once. Run in a child process whose fontconfig setup holds no fonts.
TEST(text_calls, without_fonts_draw_nothing_and_say_so_once) {
    // The variable tells the two processes apart: the parent takes this branch, starts the same
    // test again and returns, while the child skips to the checks below.
    if (!std::getenv("VURO_TEXT_TEST_FONTLESS")) {
        // The process id keeps test runs that happen at the same time from sharing one file.
        const std::string conf =
            ::testing::TempDir() + "vuro_no_fonts_" + std::to_string(getpid()) + ".conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the child reads it.
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        // The program runs itself with a filter for this one test; the variable set here stops the
        // child from starting another child.
        const auto child = vuro::testing::run_child(
            "/proc/self/exe",
            {"--gtest_filter=text_calls.without_fonts_draw_nothing_and_say_so_once"},
            {{"VURO_TEXT_TEST_FONTLESS", "1"}, {"FONTCONFIG_FILE", conf}});
        std::remove(conf.c_str());
        // Failed checks in the child show up here as a non-zero exit status, with its output as
        // the message.
        EXPECT_EQ(child.exit_status, 0) << child.out << child.err;
        const std::string message = "no font found for \"MSMINCHO\"";
        const auto first = child.err.find(message);
        EXPECT_NE(first, std::string::npos) << child.err;
        // Searching from one past the first match finds a second message if there is one.
        EXPECT_EQ(child.err.find(message, first + 1), std::string::npos) << child.err;
        return;
    }
    canvas c(100, 50);
    selected held(c.dc(), create_mincho(40, 0));
    // Drawing twice gives a repeated message the chance to appear. The call reports success even
    // though there is nothing to draw with.
    EXPECT_TRUE(TextOutA(c.dc(), 10, 10, "ab", 2));
    EXPECT_TRUE(TextOutA(c.dc(), 10, 10, "ab", 2));
    EXPECT_EQ(changed_box(c), raster::box{});
    TEXTMETRICA tm{};
    EXPECT_FALSE(GetTextMetricsA(c.dc(), &tm));
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32A(c.dc(), "ab", 2, &size));
}

} // namespace
} // namespace vuro::gdi
