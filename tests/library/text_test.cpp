/*
 * Checks how draw_text chooses its font, what it writes and what it leaves behind on the device
 * context. The fixture puts a 640 x 400 memory bitmap behind library_state.draw_dc, so the tests
 * can read pixels back without opening a window. Two more sources are used: the trace of GDI
 * calls, which shows the sizes passed to CreateFontA, and the counts of live GDI objects, which
 * reveal a leaked font. The last test runs without the fixture and needs draw_dc to be null again.
 */
#include "vuro.h"

#include "gdi/objects.h"
#include "testing/gdi_testing.h"
#include "testing/trace_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

namespace trace = vuro::trace;

// "Windowsプログラム見本" in Shift-JIS, as the drawing sample stores it.
const std::string sample = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                           "\x8C\xA9\x96\x7B";

// Comparisons with NaN are false, so a check for a scale of 0 or less would not catch it. The size
// cases therefore try it on either axis.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr COLORREF white = RGB(255, 255, 255);

struct font_size {
    int height;
    int width;
    // Needed to compare whole vectors of sizes; the output operator below lets GoogleTest print
    // them when they differ.
    bool operator==(const font_size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const font_size& s) {
    return out << s.height << ", " << s.width;
}

// The first two CreateFontA arguments of every font created since recording started.
std::vector<font_size> created_fonts() {
    std::vector<font_size> sizes;
    for (const std::string& line : trace::recorded(trace::channel::gdi)) {
        font_size s{};
        // Lines for other GDI calls fail at the literal text, and a result of 2 means both numbers
        // were read, so other trace lines are skipped.
        if (std::sscanf(line.c_str(), "CreateFontA(%d, %d, ", &s.height, &s.width) == 2)
            sizes.push_back(s);
    }
    return sizes;
}

// draw_dc as the library holds it after opening the window: a black 640 x 400 picture.
class draw_text_on_a_dc : public ::testing::Test {
  protected:
    // The members below are built before SetUp runs, so their GDI calls come before recording
    // starts and stay out of the trace.
    void SetUp() override {
        library_state.draw_dc = dc_;
        library_state.canvas_width = 640;
        library_state.canvas_height = 400;
        trace::start_recording(trace::channel::gdi);
    }
    void TearDown() override {
        // The pointer is cleared because the record outlives the fixture. The old bitmap then goes
        // back into the context, since a bitmap can't be deleted while it is selected.
        library_state.draw_dc = nullptr;
        SelectObject(dc_, old_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    [[nodiscard]] HDC dc() const { return dc_; }
    [[nodiscard]] COLORREF at(int x, int y) const {
        const auto* s = vuro::gdi::bitmap_pixels(bitmap_);
        // Rows are 640 pixels wide, so pixel (x, y) is at y * 640 + x.
        return vuro::gdi::pixel_to_colour(s->pixels()[static_cast<std::size_t>(y) * 640 + x]);
    }

  private:
    // The order of these three matters: members are initialised as declared, and the last one
    // selects the bitmap into the context, so it needs both.
    HDC dc_ = CreateCompatibleDC(nullptr);
    HBITMAP bitmap_ = CreateBitmap(640, 400, 1, 32, nullptr);
    HGDIOBJ old_bitmap_ = SelectObject(dc_, bitmap_);
};

TEST_F(draw_text_on_a_dc, sizes_the_font_from_the_base_cell_the_scales_and_the_mapping) {
    struct size_case {
        const char* what;
        int mode;
        SIZE window, viewport;
        POINT origin; // window origin
        SIZE canvas;
        double x_scale, y_scale;
        font_size passed;
    };
    const SIZE one{1, 1};
    const SIZE picture{640, 400};
    const size_case cases[] = {
        {"sample", MM_TEXT, one, one, {0, 0}, picture, 3, 10, {150, 21}},
        {"both 0", MM_TEXT, one, one, {0, 0}, picture, 0, 0, {7, 7}},
        {"one negative", MM_TEXT, one, one, {0, 0}, picture, -1, 10, {7, 7}},
        {"truncated", MM_TEXT, one, one, {0, 0}, picture, 1.5, 1.5, {22, 10}},
        {"one NaN", MM_TEXT, one, one, {0, 0}, picture, 3, nan, {7, 7}},
        {"NaN first", MM_TEXT, one, one, {0, 0}, picture, nan, 3, {7, 7}},
        {"-inf", MM_TEXT, one, one, {0, 0}, picture, -inf, 10, {7, 7}},
        {"moved origin", MM_TEXT, one, one, {-300, 77}, picture, 3, 10, {150, 21}},
        {"anisotropic", MM_ANISOTROPIC, {1280, 800}, picture, {0, 0}, picture, 3, 10, {150, 21}},
        {"window x negative",
         MM_ANISOTROPIC,
         {-1280, 800},
         picture,
         {0, 0},
         picture,
         3,
         10,
         {150, -21}},
        {"window y negative",
         MM_ANISOTROPIC,
         {1280, -800},
         picture,
         {0, 0},
         picture,
         3,
         10,
         {-150, 21}},
        {"smaller canvas",
         MM_ANISOTROPIC,
         {1280, 800},
         picture,
         {0, 0},
         {320, 200},
         3,
         10,
         {75, 10}},
        // Sizes beyond int are left open; they are held at its limit.
        {"huge", MM_TEXT, one, one, {0, 0}, picture, 1e308, 1e308, {INT_MAX, INT_MAX}},
        {"+inf", MM_TEXT, one, one, {0, 0}, picture, inf, inf, {INT_MAX, INT_MAX}},
        {"huge and 0", MM_TEXT, one, one, {0, 0}, picture, 1e308, 0, {7, 7}},
    };
    const auto before = vuro::gdi::live_object_counts();
    for (const auto& k : cases) {
        // The mode has to come first: Windows ignores new extents while the mode is MM_TEXT.
        SetMapMode(dc(), k.mode);
        SetWindowExtEx(dc(), k.window.cx, k.window.cy, nullptr);
        SetViewportExtEx(dc(), k.viewport.cx, k.viewport.cy, nullptr);
        SetWindowOrgEx(dc(), k.origin.x, k.origin.y, nullptr);
        library_state.canvas_width = k.canvas.cx;
        library_state.canvas_height = k.canvas.cy;
        // Emptied for each case, so that the comparison below also proves that one call creates
        // exactly one font.
        trace::clear_recorded(trace::channel::gdi);
        draw_text(70, 100, sample.c_str(), 7, k.x_scale, k.y_scale);
        EXPECT_EQ(created_fonts(), std::vector<font_size>{k.passed}) << k.what;
        EXPECT_EQ(vuro::gdi::live_object_counts(), before) << k.what;
    }
}

// The columns of each character of the sample: 7 half-width letters, then 7 full-width ones.
std::vector<std::pair<int, int>> character_columns(HDC dc, int x) {
    HFONT font = CreateFontA(150, 21, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_TT_ALWAYS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO");
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<std::pair<int, int>> columns;
    int start = x;
    // The first seven characters take one byte each and the other seven take two, giving 21 bytes.
    // A prefix that ended between the two bytes of a character would measure half of it.
    for (int end_byte : {1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 15, 17, 19, 21}) {
        SIZE size{};
        GetTextExtentPoint32A(dc, sample.data(), end_byte, &size);
        columns.emplace_back(start, x + size.cx);
        start = x + size.cx;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    return columns;
}

TEST_F(draw_text_on_a_dc, writes_the_sample_line_in_white_inside_its_cell) {
    // The checks below look for white, so they mean something only if palette entry 7 is white.
    ASSERT_EQ(palette_color(7), white);
    draw_text(70, 100, sample.c_str(), 7, 3.0, 10.0);

    const auto columns = character_columns(dc(), 70);
    // Half-width characters are 21 wide and full-width ones 42, so the line ends at 70 + 147 + 294
    // = 511.
    ASSERT_EQ(columns.back().second, 70 + 7 * 21 + 7 * 42);
    const int bottom = 100 + 150;
    // Holds each character's pattern of lit and unlit pixels. Characters the font lacks would
    // share one box and make the set smaller than the number of columns.
    std::set<std::vector<bool>> shapes;
    for (const auto& [left, right] : columns) {
        std::vector<bool> shape;
        int ink = 0;
        int full = 0;
        for (int y = 100; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const COLORREF c = at(x, y);
                ASSERT_EQ(GetRValue(c), GetGValue(c)) << x << "," << y; // grey: white over black
                ASSERT_EQ(GetRValue(c), GetBValue(c)) << x << "," << y;
                shape.push_back(c != 0);
                ink += c != 0;
                full += c == white;
            }
        }
        EXPECT_GT(ink, 200) << "character at " << left;
        EXPECT_GT(full, 50) << "character at " << left;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), columns.size()); // fourteen different glyphs, no repeated box

    // Counts lit pixels beyond columns 70 to 510 and rows 100 to 249, where the text must not
    // spill.
    int outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (at(x, y) != 0 && !(x >= 70 && x < columns.back().second && y >= 100 && y < bottom))
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(draw_text_on_a_dc, leaves_the_dc_as_it_was_but_for_the_text_colour) {
    // Both background modes are tried because the text has to be drawn transparently and the
    // caller's mode put back, whichever it was.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        HFONT own = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "");
        HGDIOBJ original = SelectObject(dc(), own);
        SetBkMode(dc(), mode);
        // Green is not used by the text, so an opaque background would show up in the pixel count
        // at the end.
        SetBkColor(dc(), RGB(0, 255, 0));
        const auto before = vuro::gdi::live_object_counts();

        draw_text(10, 10, "Ab", 2, 3.0, 2.0);
        EXPECT_EQ(GetCurrentObject(dc(), OBJ_FONT), own);
        EXPECT_EQ(GetBkMode(dc()), mode);
        EXPECT_EQ(GetTextColor(dc()), palette_color(2));
        EXPECT_EQ(vuro::gdi::live_object_counts(), before);

        SelectObject(dc(), original);
        DeleteObject(own);
    }
    int green = 0;
    int red = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            green += at(x, y) == RGB(0, 255, 0);
            red += at(x, y) == palette_color(2);
        }
    }
    EXPECT_EQ(green, 0); // drawn on a transparent background both times
    EXPECT_GT(red, 20);
}

TEST_F(draw_text_on_a_dc, an_empty_string_still_creates_and_deletes_the_font_and_sets_the_colour) {
    draw_text(10, 10, "", 4, 3.0, 10.0);
    int create = 0;
    int select = 0;
    int remove = 0;
    for (const std::string& line : trace::recorded(trace::channel::gdi)) {
        create += line.starts_with("CreateFontA(150, 21, \"MSMINCHO\")");
        select += line.starts_with("SelectObject(");
        remove += line.starts_with("DeleteObject(");
    }
    EXPECT_EQ(create, 1);
    // One call selects the new font and the other puts the old one back, which must happen before
    // the font is deleted.
    EXPECT_EQ(select, 2);
    EXPECT_EQ(remove, 1);
    EXPECT_EQ(GetTextColor(dc()), palette_color(4));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(at(x, y), 0u) << x << "," << y;
}

// Unlike an empty string, a null one has to return before any GDI call, so even the text colour
// stays.
TEST_F(draw_text_on_a_dc, a_null_string_draws_nothing_and_leaves_the_dc_alone) {
    SetTextColor(dc(), RGB(1, 2, 3));
    const auto before = vuro::gdi::live_object_counts();
    // Drops the trace of the SetTextColor call above, so that an empty trace speaks for draw_text
    // alone.
    trace::clear_recorded(trace::channel::gdi);
    draw_text(10, 10, nullptr, 4, 3.0, 10.0);
    EXPECT_TRUE(trace::recorded(trace::channel::gdi).empty());
    EXPECT_EQ(vuro::gdi::live_object_counts(), before);
    EXPECT_EQ(GetTextColor(dc()), RGB(1, 2, 3));
}

TEST_F(draw_text_on_a_dc, survives_broken_long_and_oversized_text_without_leaking) {
    std::string long_text;
    while (long_text.size() < 10000) long_text += sample;
    // The sample is 21 bytes long, so 476 copies make 9996 bytes and the cut falls after four
    // single-byte letters, not inside a character.
    long_text.resize(10000);
    const std::string texts[] = {
        "",
        "Windows\x83",                  // a lone lead byte at the end
        "\x80\xA0\xFD\xFE\xFF\x85\x40", // bytes that are no characters of the code page
        "\x83\x20\x83\x7F\x83",         // lead bytes followed by invalid trail bytes
        long_text,
    };
    const auto before = vuro::gdi::live_object_counts();
    for (const std::string& text : texts) {
        // The text starts 20 columns left of the bitmap, and the largest scale asks for a font
        // width held at INT_MAX. The pixels are left unchecked: what counts is that the calls
        // return and leave no object behind.
        for (double scale : {3.0, 10.0, 1e308}) draw_text(-20, 100, text.c_str(), 7, scale, 10.0);
        EXPECT_EQ(vuro::gdi::live_object_counts(), before) << text.size() << " bytes";
    }
}

TEST(draw_text_before_the_window_opens, draws_nothing_and_leaks_nothing) {
    ASSERT_EQ(library_state.draw_dc, nullptr);
    const auto before = vuro::gdi::live_object_counts();
    draw_text(70, 100, sample.c_str(), 7, 3.0, 10.0);
    EXPECT_EQ(vuro::gdi::live_object_counts(), before);
}

} // namespace
