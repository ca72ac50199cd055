// GetTextExtentExPointA, GetCharWidth32A, SetTextCharacterExtra and ExtTextOutA with DejaVu Sans
// Mono at an em of 16 (10 pixels a character) and IPA Mincho at an em of 16 (ASCII 8 pixels,
// kana 16); the figures are those GDI gives with the same fonts.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace vuro::gdi {
namespace {

using test::canvas;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
// The literal is split because b is a hex digit and would otherwise be read as part of the escape
// before it. The line has 3 characters in 4 bytes.
const char* const kana_line = "a\x82\xa0"
                              "b"; // a, あ, b

// The negative height asks for an em of 16 rather than a cell of 16; the cell is 19 pixels high.
// The caller owns the handle and hands it to `text_canvas`.
HFONT mono_font() {
    return CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                       FIXED_PITCH | FF_MODERN, "Courier New");
}

// Each ASCII character is half the em wide and each kana the full em, which makes byte counts and
// character counts easy to tell apart in the tests.
HFONT mincho_font() {
    return CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH,
                       "MS Mincho");
}

// A white canvas with a font selected for its whole life. It takes over the font and deletes it,
// so a handle passed in must not be deleted by the test. The background mode is transparent, so
// what differs from white is ink or a fill the test asked for.
class text_canvas : public canvas {
  public:
    // The base canvas is built first, so its DC already exists when the font is selected in the
    // body.
    explicit text_canvas(HFONT font, int height = 300) : canvas(300, height, white), font_(font) {
        old_ = SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
    }
    // This body runs before the base destructor, so the DC is still there to take the old font
    // back and release this one before it is deleted.
    ~text_canvas() {
        SelectObject(dc(), old_);
        DeleteObject(font_);
    }
    // A copy would delete the same font twice.
    text_canvas(const text_canvas&) = delete;
    text_canvas& operator=(const text_canvas&) = delete;

    // The box around the pixels that are not white.
    RECT ink() const {
        // Starts inside out and is returned that way when nothing was drawn: a blank canvas of 300
        // by 300 gives {300, 300, 0, 0}. Right and bottom are exclusive.
        RECT box{width(), height(), 0, 0};
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (at(x, y) == white) continue;
                // The type is spelled out because the sides are LONG and the counters int; where
                // those are distinct types, the template could not deduce one from both.
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    }

  private:
    HFONT font_;
    HGDIOBJ old_;
};

TEST(text_extent_ex, fits_what_the_extent_holds_and_gives_partial_extents) {
    text_canvas c(mono_font());
    int fit = -1;
    // The -1 marks show which entries the call leaves unwritten.
    int ends[6] = {-1, -1, -1, -1, -1, -1};
    SIZE size{};
    // The characters end at 10, 20, 30 and 40, so an extent of 35 holds three. The size still
    // covers the whole string, 60 pixels.
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), "abcdef", 6, 35, &fit, ends, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(ends[0], 10);
    EXPECT_EQ(ends[2], 30);
    EXPECT_EQ(ends[3], -1); // only the fitting ones are written
    EXPECT_EQ(size.cx, 60);
    EXPECT_EQ(size.cy, 19);
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), "abcdef", 6, -1, &fit, ends, &size));
    EXPECT_EQ(fit, 6); // a negative extent holds everything
    EXPECT_EQ(ends[5], 60);
    // Both the count and the array may be null, and an extent of 0 does not shorten the measured
    // size.
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), "abc", 3, 0, nullptr, nullptr, &size));
    EXPECT_EQ(size.cx, 30);
    // With a count of 0 the height is 0 as well, not the height of the font's cell.
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), "abc", 0, 10, &fit, nullptr, &size));
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    EXPECT_FALSE(GetTextExtentExPointA(c.dc(), "abc", -1, 0, nullptr, nullptr, &size));
    EXPECT_FALSE(GetTextExtentExPointA(c.dc(), "abc", 3, 0, nullptr, nullptr, nullptr));
    // Clears any earlier error, so the code checked below comes from the null DC.
    SetLastError(0);
    EXPECT_FALSE(GetTextExtentExPointA(nullptr, "abc", 3, 0, nullptr, nullptr, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(text_extent_ex, counts_bytes_and_never_fits_half_a_character) {
    text_canvas c(mincho_font());
    int fit = -1;
    int ends[4] = {};
    SIZE size{};
    // The first character ends at 8 and the kana at 24, past the extent of 20, so only one byte
    // fits. The full size is 8 + 16 + 8 = 32.
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), kana_line, 4, 20, &fit, ends, &size));
    EXPECT_EQ(fit, 1);
    EXPECT_EQ(size.cx, 32);
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), kana_line, 4, -1, &fit, ends, &size));
    EXPECT_EQ(fit, 4);
    EXPECT_EQ(ends[1], 24); // both bytes of あ end where it ends
    EXPECT_EQ(ends[2], 24);
    EXPECT_EQ(ends[3], 32);
}

TEST(char_widths, are_the_advances_of_single_and_double_byte_codes) {
    text_canvas c(mono_font());
    int widths[3] = {};
    ASSERT_TRUE(GetCharWidth32A(c.dc(), 'a', 'c', widths));
    EXPECT_EQ(widths[0], 10);
    EXPECT_EQ(widths[2], 10);
    SetLastError(0);
    // A range whose first code is above its last is refused, not swapped.
    EXPECT_FALSE(GetCharWidth32A(c.dc(), 'c', 'a', widths));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(GetCharWidth32A(c.dc(), 'a', 'a', nullptr));
    SetTextCharacterExtra(c.dc(), 3);
    ASSERT_TRUE(GetCharWidth32A(c.dc(), 'a', 'a', widths));
    EXPECT_EQ(widths[0], 10); // the character extra is not a width
    text_canvas japanese(mincho_font());
    // A double-byte code has its lead byte in the high half: 0x82A0 is the kana stored as the
    // bytes 82 A0 in `kana_line`. The range covers three codes, which fill the array exactly.
    ASSERT_TRUE(GetCharWidth32A(japanese.dc(), 0x82A0, 0x82A2, widths));
    EXPECT_EQ(widths[0], 16);
    EXPECT_EQ(widths[2], 16);
}

TEST(character_extra, is_added_after_every_character_measured_or_drawn) {
    text_canvas c(mono_font());
    // The call returns the previous value: 0 on a new DC here, and 3 when it is changed again
    // below.
    EXPECT_EQ(SetTextCharacterExtra(c.dc(), 3), 0);
    EXPECT_EQ(GetTextCharacterExtra(c.dc()), 3);
    SIZE size{};
    GetTextExtentPoint32A(c.dc(), "abc", 3, &size);
    // The last character gets the extra too: 3 * (10 + 3) = 39.
    EXPECT_EQ(size.cx, 39);
    int ends[3] = {};
    int fit = 0;
    GetTextExtentExPointA(c.dc(), "abc", 3, 100, &fit, ends, &size);
    EXPECT_EQ(ends[0], 13);
    EXPECT_EQ(ends[2], 39);
    TextOutA(c.dc(), 10, 10, "abc", 3);
    EXPECT_NEAR(c.ink().right, 45, 1); // c starts at 10 + 2 * 13
    EXPECT_EQ(SetTextCharacterExtra(c.dc(), -2), 3);
    GetTextExtentPoint32A(c.dc(), "abc", 3, &size);
    // A negative extra narrows each character: 3 * (10 - 2) = 24.
    EXPECT_EQ(size.cx, 24);
    EXPECT_EQ(SetTextCharacterExtra(nullptr, 1), INT_MIN); // 0x80000000, as documented
    EXPECT_EQ(GetTextCharacterExtra(nullptr), INT_MIN);
    text_canvas japanese(mincho_font());
    SetTextCharacterExtra(japanese.dc(), 3);
    GetTextExtentPoint32A(japanese.dc(), kana_line, 4, &size);
    // The plain width 32 plus 3 extras of 3 gives 41; counting bytes would give 44.
    EXPECT_EQ(size.cx, 41); // once per character, not per byte
}

TEST(ext_text_out, places_characters_by_the_spacing_array) {
    text_canvas c(mono_font());
    // Each entry replaces a character's own width: b starts at 10 + 30 = 40 and c at 45. The last
    // entry moves no ink, as nothing follows c.
    const INT advances[3] = {30, 5, 10};
    ASSERT_TRUE(ExtTextOutA(c.dc(), 10, 10, 0, nullptr, "abc", 3, advances));
    EXPECT_NEAR(c.ink().right, 54, 1); // c at 10 + 35
    text_canvas japanese(mincho_font());
    // The array has one entry per byte, so the double-byte character uses two: b starts at 10 + 20
    // + 5 + 7 = 42.
    const INT byte_advances[4] = {20, 5, 7, 10};
    ASSERT_TRUE(ExtTextOutA(japanese.dc(), 10, 10, 0, nullptr, kana_line, 4, byte_advances));
    EXPECT_NEAR(japanese.ink().right, 49, 1); // あ advances by its two bytes' sum: b at 42
}

TEST(ext_text_out, fills_and_clips_to_its_rectangle_when_asked) {
    struct rect_case {
        UINT options;
        int mode;
        const char* text;
        RECT ink;
        int red_pixels; // the background colour is red
    };
    // Glyphs over the red rectangle take some of its pixels: counts are checked within 40.
    const rect_case cases[] = {
        {ETO_OPAQUE, TRANSPARENT, "abc", {11, 13, 60, 40}, 755},
        {ETO_OPAQUE, TRANSPARENT, "", {20, 20, 60, 40}, 800},
        {ETO_CLIPPED, TRANSPARENT, "abcdefgh", {21, 20, 59, 25}, 0},
        {0, TRANSPARENT, "abcdefgh", {11, 13, 89, 28}, 0}, // without options it is not used
        {ETO_CLIPPED | ETO_OPAQUE, TRANSPARENT, "abcdefgh", {20, 20, 60, 40}, 701},
        {0, OPAQUE, "ab", {10, 10, 30, 29}, 272},
        {ETO_OPAQUE, OPAQUE, "ab", {10, 10, 60, 40}, 982},
    };
    for (const rect_case& k : cases) {
        text_canvas c(mono_font());
        SetBkColor(c.dc(), red);
        SetBkMode(c.dc(), k.mode);
        const RECT area{20, 20, 60, 40};
        ASSERT_TRUE(ExtTextOutA(c.dc(), 10, 10, k.options, &area, k.text, UINT(std::strlen(k.text)),
                                nullptr));
        const RECT ink = c.ink();
        EXPECT_NEAR(ink.left, k.ink.left, 1) << k.options << " " << k.text;
        EXPECT_NEAR(ink.top, k.ink.top, 1) << k.options << " " << k.text;
        EXPECT_NEAR(ink.right, k.ink.right, 1) << k.options << " " << k.text;
        EXPECT_NEAR(ink.bottom, k.ink.bottom, 1) << k.options << " " << k.text;
        EXPECT_NEAR(c.count(red), k.red_pixels, 40) << k.options << " " << k.text;
    }
    text_canvas c(mono_font());
    // Opaque without a rectangle is no error; there is just no area to fill.
    EXPECT_TRUE(ExtTextOutA(c.dc(), 10, 10, ETO_OPAQUE, nullptr, "abc", 3, nullptr));
}

TEST(ext_text_out, at_the_current_position_moves_it_by_what_was_drawn) {
    text_canvas c(mono_font());
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveToEx(c.dc(), 10, 10, nullptr);
    const INT advances[2] = {30, 5};
    struct step {
        const char* text;
        int extra;
        const INT* advances;
        LONG x;
    };
    // The steps share one canvas, so each result builds on the one before and their order matters:
    // 10 + 30 = 40, then + 35 = 75, then + 2 * 13 = 101, then + 35 + 2 * 3 = 142.
    const step steps[] = {
        {"abc", 0, nullptr, 40},
        {"ab", 0, advances, 75},
        {"ab", 3, nullptr, 101},
        {"ab", 3, advances, 142}, // the extra comes on top of the array's advances
    };
    for (const step& s : steps) {
        // Set in each step because the value stays in the DC from one step to the next.
        SetTextCharacterExtra(c.dc(), s.extra);
        // With TA_UPDATECP the point (100, 100) is ignored; y staying at 10 confirms it.
        ASSERT_TRUE(ExtTextOutA(c.dc(), 100, 100, 0, nullptr, s.text, UINT(std::strlen(s.text)),
                                s.advances));
        POINT at{};
        GetCurrentPositionEx(c.dc(), &at);
        EXPECT_EQ(at.x, s.x) << s.text << " " << s.extra;
        EXPECT_EQ(at.y, 10);
    }
}

TEST(ext_text_out, answers_bad_arguments_as_win32_does) {
    text_canvas c(mono_font());
    // The count is unsigned, so a negative one arrives as a huge value. Both this and 0x80000000,
    // the first value above INT_MAX, are refused.
    EXPECT_FALSE(ExtTextOutA(c.dc(), 0, 0, 0, nullptr, "abc", UINT(-1), nullptr));
    EXPECT_FALSE(ExtTextOutA(c.dc(), 0, 0, 0, nullptr, "abc", 0x80000000u, nullptr));
    EXPECT_TRUE(ExtTextOutA(c.dc(), 0, 0, 0, nullptr, nullptr, 3, nullptr)); // draws nothing
    // Covers the refused calls as well as the null text: no pixel may have changed.
    EXPECT_EQ(c.count(white), c.width() * c.height());
    SetLastError(0);
    EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
} // namespace vuro::gdi

namespace vuro::gdi {
namespace {

// "L-T" at an em of 24 in DejaVu Sans Mono (14 pixels a character, cell 28, ascent 22) from
// (150, 150), its ink boxes as GDI draws them (within 2 pixels: smoothing differs).
TEST(turned_text, runs_along_the_escapement_with_glyphs_turned_by_the_orientation) {
    struct turn_case {
        int graphics_mode;
        int escapement;
        int orientation;
        UINT align;
        RECT ink;
    };
    constexpr UINT centred = TA_BASELINE | TA_CENTER;
    // Angles are tenths of a degree, counter-clockwise, about the reference point (150, 150). The
    // level ink lies 2 to 42 right and 4 to 22 down; turned by 900, right becomes up and down
    // becomes right, giving x 154 to 172 and y 108 to 148. Centring on the baseline first shifts
    // the run back by half of 42 and up by the ascent of 22, giving x 132 to 150 and y 129 to 169.
    // In the compatible mode the escapement alone decides; in the advanced mode the glyphs follow
    // their own orientation.
    const turn_case cases[] = {
        {GM_COMPATIBLE, 0, 0, 0, {152, 154, 192, 172}},
        {GM_COMPATIBLE, 900, 900, 0, {154, 108, 172, 148}}, // bottom to top
        {GM_COMPATIBLE, 900, 900, centred, {132, 129, 150, 169}},
        {GM_COMPATIBLE, 0, 900, 0, {152, 154, 192, 172}}, // the orientation is not used
        {GM_COMPATIBLE, 900, 0, 0, {154, 108, 172, 148}},
        {GM_COMPATIBLE, 450, 450, 0, {154, 123, 190, 163}},
        {GM_COMPATIBLE, 300, 300, centred, {125, 124, 163, 159}},
        {GM_COMPATIBLE, 1800, 1800, 0, {108, 128, 148, 146}},
        {GM_COMPATIBLE, 2700, 2700, 0, {128, 152, 146, 192}},
        {GM_COMPATIBLE, -900, -900, 0, {128, 152, 146, 192}},
        {GM_COMPATIBLE, 3150, 3150, centred, {138, 125, 178, 161}},
        {GM_ADVANCED, 900, 900, 0, {154, 108, 172, 148}},
        {GM_ADVANCED, 900, 0, 0, {172, 104, 186, 150}}, // upright glyphs stacked upwards
        {GM_ADVANCED, 900, 0, centred, {150, 125, 164, 171}},
        {GM_ADVANCED, 450, 0, 0, {167, 128, 198, 165}},
    };
    for (const turn_case& k : cases) {
        text_canvas c(CreateFontA(-24, 0, k.escapement, k.orientation, FW_NORMAL, 0, 0, 0,
                                  ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New"));
        // The mode decides whether the orientation counts, so it is set before the text is drawn.
        SetGraphicsMode(c.dc(), k.graphics_mode);
        SetTextAlign(c.dc(), k.align);
        ASSERT_TRUE(TextOutA(c.dc(), 150, 150, "L-T", 3));
        const RECT ink = c.ink();
        const std::string name = std::to_string(k.graphics_mode) + " " +
                                 std::to_string(k.escapement) + " " +
                                 std::to_string(k.orientation) + " " + std::to_string(k.align);
        EXPECT_NEAR(ink.left, k.ink.left, 2) << name;
        EXPECT_NEAR(ink.top, k.ink.top, 2) << name;
        EXPECT_NEAR(ink.right, k.ink.right, 2) << name;
        EXPECT_NEAR(ink.bottom, k.ink.bottom, 2) << name;
    }
}

// In the advanced mode with no escapement the run stays level and only the glyphs turn, as
// documented (Wine turns the whole run with the orientation).
TEST(turned_text, with_no_escapement_stays_level_in_the_advanced_mode) {
    text_canvas c(CreateFontA(-24, 0, 0, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                              FIXED_PITCH | FF_MODERN, "Courier New"));
    SetGraphicsMode(c.dc(), GM_ADVANCED);
    ASSERT_TRUE(TextOutA(c.dc(), 150, 150, "L-T", 3));
    const RECT ink = c.ink();
    EXPECT_GT(ink.right - ink.left, ink.bottom - ink.top); // along x
    // The baseline is at 150 + 22 = 172; the limit leaves one pixel for smoothing.
    EXPECT_LE(ink.bottom, 173);                            // turned glyphs stand on the baseline
}

// At the current position a turned run moves it along the escapement (42 pixels here), each
// part cut toward zero: at 30 degrees 36 across and 20 up, as GDI answers.
TEST(turned_text, at_the_current_position_moves_it_along_the_run) {
    struct move_case {
        int escapement;
        UINT horizontal;
        POINT after;
    };
    // At 45 degrees each part is 42 * 0.707 = 29.7, cut to 29, so left-aligned text ends at (179,
    // 121). Right alignment moves the position the same distance the other way, and centred text
    // leaves it in place. Rounding to the nearest would give 30 here and break these rows.
    const move_case cases[] = {
        {0, TA_LEFT, {192, 150}},     {0, TA_RIGHT, {108, 150}},  {900, TA_LEFT, {150, 108}},
        {900, TA_RIGHT, {150, 192}},  {450, TA_LEFT, {179, 121}}, {450, TA_RIGHT, {121, 179}},
        {1800, TA_LEFT, {108, 150}},  {300, TA_LEFT, {186, 130}}, {300, TA_RIGHT, {114, 170}},
        {900, TA_CENTER, {150, 150}},
    };
    for (const move_case& k : cases) {
        text_canvas c(CreateFontA(-24, 0, k.escapement, k.escapement, FW_NORMAL, 0, 0, 0,
                                  ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New"));
        SetTextAlign(c.dc(), TA_UPDATECP | k.horizontal);
        MoveToEx(c.dc(), 150, 150, nullptr);
        // The run starts at the current position, so the point (0, 0) given here plays no part.
        ASSERT_TRUE(TextOutA(c.dc(), 0, 0, "L-T", 3));
        POINT at{};
        GetCurrentPositionEx(c.dc(), &at);
        EXPECT_EQ(at.x, k.after.x) << k.escapement << " " << k.horizontal;
        EXPECT_EQ(at.y, k.after.y) << k.escapement << " " << k.horizontal;
    }
}

// An opaque background fills the turned cell: 42 along the run by 28 across it.
TEST(turned_text, fills_the_turned_cell_behind_it) {
    text_canvas c(CreateFontA(-24, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                              FIXED_PITCH | FF_MODERN, "Courier New"));
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), red);
    ASSERT_TRUE(TextOutA(c.dc(), 150, 150, "L-T", 3));
    const RECT ink = c.ink();
    // The run of 42 goes up from y 150 to 108, and the cell height of 28 goes right from x 150 to
    // 178. The sides are exact here because the edges belong to the fill, not to smoothed glyphs.
    EXPECT_EQ(ink.left, 150);
    EXPECT_EQ(ink.top, 108);
    EXPECT_EQ(ink.right, 178);
    EXPECT_EQ(ink.bottom, 150);
    // The cell has 42 * 28 = 1176 pixels; up to 300 are allowed for the glyphs drawn over it.
    EXPECT_GT(c.count(red), 42 * 28 - 300);
}

} // namespace
} // namespace vuro::gdi
