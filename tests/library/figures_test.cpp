/*
 * Checks circle, ellipse and paint in two ways: by the GDI calls they make, read back from the
 * trace, and by the pixels they leave in a bitmap. The fixture puts its own memory DC into
 * library_state.draw_dc, which the figures draw through, and takes it out again after each test.
 * Expected pixels are COLORREFs, while the figures take colour numbers, which the palette mode
 * turns into colours at the time of the call.
 */
#include "vuro.h"

#include "gdi/objects.h"
#include "raster/hash.h"
#include "testing/gdi_testing.h"
#include "testing/trace_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using vuro::gdi::live_object_counts;
using vuro::trace::channel;

// A COLORREF holds red in its lowest byte, so yellow, red plus green, is 0x0000FFFF.
constexpr COLORREF white = 0x00FFFFFF;
constexpr COLORREF yellow = 0x0000FFFF;
constexpr COLORREF red = 0x000000FF;

// Until the window exists the figures draw into whatever draw_dc holds: here a memory DC with a
// 640 x 400 colour bitmap, black.
class figures : public ::testing::Test {
  protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(640, 400, 1, 32, nullptr);
        old_bitmap = SelectObject(dc, bitmap);
        library_state.draw_dc = dc;
    }
    void TearDown() override {
        // The shared state lets go of the DC before it is deleted, so no later drawing reaches a
        // dead handle. The old bitmap goes back first, so that ours is no longer selected when it
        // is deleted.
        library_state.draw_dc = nullptr;
        SelectObject(dc, old_bitmap);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }

    COLORREF at(int x, int y) const {
        const auto* s = vuro::gdi::bitmap_pixels(bitmap);
        // Rows are 640 pixels apart with the top one first, so (500, 300) is index 192500. There
        // is no bounds check: x and y must lie inside the bitmap.
        return vuro::gdi::pixel_to_colour(s->pixels()[static_cast<std::size_t>(y) * 640 + x]);
    }
    int count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x) n += at(x, y) == colour;
        return n;
    }

    // The GDI calls that `draw` makes, as the layer traces them, less its queries (the stock
    // objects, the graphics mode), which change nothing.
    template <class F> std::vector<std::string> calls(F draw) {
        vuro::trace::start_recording(channel::gdi);
        draw();
        auto lines = vuro::trace::recorded(channel::gdi);
        vuro::trace::stop_recording(channel::gdi);
        // Queries are dropped by their "Get" prefix, so the tests can count lines and index them
        // without depending on how often a figure asks for a stock object.
        std::erase_if(lines, [](const std::string& l) { return l.starts_with("Get"); });
        return lines;
    }

    // The rectangle that the figure passes to Ellipse.
    template <class F> std::string ellipse_rectangle(F draw) {
        for (const auto& line : calls(draw))
            if (line.rfind("Ellipse(", 0) == 0) {
                // Skips the DC handle, which differs between runs, and keeps the closing bracket:
                // "220, 150, 421, 251)". The expected strings in the tests therefore end in a
                // bracket as well.
                const std::size_t from = line.find(',') + 2;
                return line.substr(from, line.find(')') + 1 - from);
            }
        return "no Ellipse call";
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
};

// Builds an expected trace line with %p for handles. Pointers that the format does not use are
// ignored, so shorter lines can leave them out.
std::string format(const char* f, const void* a, const void* b = nullptr, const void* c = nullptr) {
    char text[200];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}

TEST_F(figures, ellipse_selects_creates_draws_restores_and_deletes_in_order) {
    const auto lines = calls([] { ellipse(320, 200, 100, 50, 4); });
    ASSERT_EQ(lines.size(), 7u);
    const void* null_brush = GetStockObject(NULL_BRUSH);
    const void* white_brush = GetStockObject(WHITE_BRUSH);
    const void* black_pen = GetStockObject(BLACK_PEN);
    // The new pen's handle is known only from the trace, after the last space of the line. It is
    // parsed here and must then reappear in the lines that select, deselect and delete it.
    const std::string created = lines[1].substr(lines[1].rfind(' ') + 1);
    const void* pen = reinterpret_cast<void*>(std::stoull(created, nullptr, 16));
    EXPECT_EQ(lines[0], format("SelectObject(%p, %p) -> %p", dc, null_brush, white_brush));
    EXPECT_EQ(lines[1], format("CreatePen(0, 0, 0xff00) -> %p", pen));
    EXPECT_EQ(lines[2], format("SelectObject(%p, %p) -> %p", dc, pen, black_pen));
    // The rectangle is x - rx, y - ry, x + rx + 1, y + ry + 1. The extra 1 is there because GDI
    // leaves out the right and bottom edges in compatible mode.
    EXPECT_EQ(lines[3], format("Ellipse(%p, 220, 150, 421, 251) -> 1", dc));
    EXPECT_EQ(lines[4], format("SelectObject(%p, %p) -> %p", dc, black_pen, pen));
    EXPECT_EQ(lines[5], format("DeleteObject(%p) -> 1", pen));
    // The brush goes back last, mirroring the selection order; the pen was deselected before its
    // deletion, since GDI does not delete a selected pen.
    EXPECT_EQ(lines[6], format("SelectObject(%p, %p) -> %p", dc, white_brush, null_brush));
}

TEST_F(figures, paint_creates_selects_fills_restores_and_deletes_in_order) {
    const auto lines = calls([] { paint(10, 20, 6, 7); });
    ASSERT_EQ(lines.size(), 5u);
    const std::string created = lines[0].substr(lines[0].rfind(' ') + 1);
    const void* brush = reinterpret_cast<void*>(std::stoull(created, nullptr, 16));
    const void* white_brush = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(lines[0], format("CreateSolidBrush(0xffff) -> %p", brush));
    EXPECT_EQ(lines[1], format("SelectObject(%p, %p) -> %p", dc, brush, white_brush));
    // The third number is the border colour, white for 7, and the final 0 is FLOODFILLBORDER: the
    // fill runs until it meets that colour, whatever else it crosses.
    EXPECT_EQ(lines[2], format("ExtFloodFill(%p, 10, 20, 0xffffff, 0x0) -> 1", dc));
    EXPECT_EQ(lines[3], format("SelectObject(%p, %p) -> %p", dc, white_brush, brush));
    EXPECT_EQ(lines[4], format("DeleteObject(%p) -> 1", brush));
}

TEST_F(figures, pass_the_rectangle_that_takes_in_both_ends) {
    struct example {
        int x, y, rx, ry;
        const char* rectangle;
    };
    // The first row gives 500 - 30 = 470 and 500 + 30 + 1 = 531. In the INT_MAX row, 320 +
    // 2147483647 + 1 wraps to -2147483328.
    const example examples[] = {
        {500, 300, 30, 30, "470, 270, 531, 331)"},
        {320, 200, 100, 50, "220, 150, 421, 251)"},
        {319, 199, 321, 201, "-2, -2, 641, 401)"},
        {10, 10, 0, 0, "10, 10, 11, 11)"},
        // Negative radii are passed on as computed.
        {10, 10, -3, -1, "13, 11, 8, 10)"},
        // Hostile radii wrap as 32-bit arithmetic does.
        {320, 200, INT_MAX, INT_MAX, "-2147483327, -2147483447, -2147483328, -2147483448)"},
        {INT_MIN, 0, 1, 1, "2147483647, -1, -2147483646, 2)"},
    };
    for (const auto& e : examples)
        EXPECT_EQ(ellipse_rectangle([&] { ellipse(e.x, e.y, e.rx, e.ry, 7); }), e.rectangle)
            << e.x << "," << e.y << " " << e.rx << "," << e.ry;
    EXPECT_EQ(ellipse_rectangle([] { circle(500, 300, 30, 7); }), "470, 270, 531, 331)");
    SetGraphicsMode(dc, GM_ADVANCED);
    // Advanced mode includes the right and bottom edges, so the extra 1 is not added and the
    // rectangle ends at 530, 330.
    EXPECT_EQ(ellipse_rectangle([] { circle(500, 300, 30, 7); }), "470, 270, 530, 330)");
}

TEST_F(figures, a_circle_of_radius_r_is_2r_plus_1_wide_in_both_graphics_modes) {
    for (int mode : {GM_COMPATIBLE, GM_ADVANCED}) {
        SetGraphicsMode(dc, mode);
        // The bitmap is blacked out for each mode; otherwise the white pixels of the first circle
        // would satisfy the checks on the second.
        HBRUSH black = CreateSolidBrush(0);
        const RECT all{0, 0, 640, 400};
        FillRect(dc, &all, black);
        DeleteObject(black);
        circle(500, 300, 30, 7);
        EXPECT_EQ(at(470, 300), white);
        EXPECT_EQ(at(530, 300), white);
        EXPECT_EQ(at(500, 270), white);
        EXPECT_EQ(at(500, 330), white);
        EXPECT_EQ(at(469, 300), 0u);
        EXPECT_EQ(at(531, 300), 0u);
        EXPECT_EQ(at(500, 300), 0u) << "the inside is left alone";
    }
}

TEST_F(figures, paint_fills_inside_the_white_circle) {
    circle(500, 300, 30, 7);
    // Counted before the fill, to show afterwards that paint left the border whole.
    const int outline = count(white);
    paint(500, 300, 6, 7);
    EXPECT_EQ(at(500, 300), yellow);
    EXPECT_EQ(at(471, 300), yellow);
    EXPECT_EQ(at(470, 300), white);
    EXPECT_EQ(at(469, 300), 0u);
    EXPECT_EQ(count(white), outline);
    // Every pixel strictly inside the outline, row by row, and nothing else.
    int inside = 0;
    // In each row the scan moves inwards from both sides to the outermost white pixels, then
    // counts what is not white between them. The outline reaches all rows from 270 to 330, so the
    // scans find a pixel to stop at.
    for (int y = 270; y <= 330; ++y) {
        int left = 470;
        while (at(left, y) != white) ++left;
        int right = 530;
        while (at(right, y) != white) --right;
        for (int x = left; x <= right; ++x) inside += at(x, y) != white;
    }
    EXPECT_EQ(count(yellow), inside);
}

// A diamond of single pixels touching only at their corners holds the fill: it spreads to the
// four neighbours of a pixel, never across a diagonal.
TEST_F(figures, paint_spreads_4_connected_so_a_diagonal_border_holds) {
    constexpr int cx = 320, cy = 200, r = 40;
    for (int d = 0; d < r; ++d)
        for (auto [x, y] : {std::pair{cx + d, cy - r + d},
                            {cx + r - d, cy + d},
                            {cx - d, cy + r - d},
                            {cx - r + d, cy - d}})
            SetPixel(dc, x, y, white);
    // Each side contributes r pixels and each corner belongs to one side only, so 160 distinct
    // pixels are set for r = 40.
    ASSERT_EQ(count(white), 4 * r);
    paint(cx, cy, 6, 7);
    // The pixels with |dx| + |dy| < r number 2r(r - 1) + 1, which is 3121 for r = 40. A fill that
    // crossed diagonals would escape and give far more.
    EXPECT_EQ(count(yellow), 2 * r * r - 2 * r + 1) << "every pixel inside, none outside";
    EXPECT_EQ(at(cx + r + 1, cy), 0u);
    EXPECT_EQ(count(white), 4 * r);
}

TEST_F(figures, paint_on_the_border_colour_paints_nothing) {
    circle(500, 300, 30, 7);
    paint(470, 300, 6, 7);
    EXPECT_EQ(count(yellow), 0);
}

TEST_F(figures, paint_without_a_closed_border_floods_everything_reachable) {
    ellipse(100, 100, 20, 10, 2);
    paint(0, 0, 6, 7);
    EXPECT_EQ(count(yellow), 640 * 400) << "red is no white border: it is painted over";
}

TEST_F(figures, the_palette_mode_at_the_moment_of_the_call_decides_the_colour) {
    constexpr COLORREF grey = 0x00777777;
    constexpr COLORREF dark_yellow = 0x00007777;
    circle(100, 100, 10, 7);
    set_palette_swap(1);
    circle(200, 100, 10, 7);
    paint(100, 100, 6, 7);
    paint(200, 100, 6, 7);
    // The palette mode is library state that TearDown does not reset, so it is put back here for
    // the tests that follow.
    set_palette_swap(0);
    // Colour 7 is grey now: the white circle drawn before stops nothing and is painted over,
    // the grey one holds the first fill out and the second one in.
    EXPECT_EQ(at(90, 100), dark_yellow);
    EXPECT_EQ(at(100, 100), dark_yellow);
    EXPECT_EQ(at(0, 0), dark_yellow);
    EXPECT_EQ(at(190, 100), grey);
    EXPECT_EQ(at(200, 100), dark_yellow);
    EXPECT_EQ(count(white), 0);
}

TEST_F(figures, leave_the_objects_of_draw_dc_and_the_object_counts_as_they_were) {
    HPEN pen = CreatePen(PS_SOLID, 0, red);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    // Taken once the test's own pen and brush exist, so that they count as part of the baseline.
    const auto before = live_object_counts();
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The last paint starts on a pixel that the one before it gave colour 4, now the border
    // colour, so cleaning up is also checked when nothing is filled.
    for (auto draw : {+[] { circle(300, 200, 50, 3); }, +[] { ellipse(10, 10, 400, 3, 5); },
                      +[] { paint(300, 200, 4, 3); }, +[] { paint(300, 200, 4, 4); }}) {
        draw();
        EXPECT_EQ(live_object_counts(), before);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    }
    // The stock objects replace the test's pen and brush first, because GDI does not delete
    // objects that are still selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(figures, without_a_dc_nothing_is_drawn_and_nothing_leaks) {
    library_state.draw_dc = nullptr;
    const auto before = live_object_counts();
    circle(10, 10, 5, 7);
    ellipse(10, 10, 5, 3, 7);
    paint(10, 10, 6, 7);
    EXPECT_EQ(live_object_counts(), before);
    // The count still works without draw_dc, as it reads the fixture's bitmap directly.
    EXPECT_EQ(count(white) + count(yellow), 0);
}

TEST_F(figures, the_sample_picture) {
    // The arguments are a centre and two radii: i = 1 gives centre (319, 199) and radii 321 and
    // 201, a rectangle from -2, -2 to 641, 401 that overlaps the bitmap's edges. The colours cycle
    // through 1 to 7.
    for (int i = 1; i < 255; ++i) ellipse(320 - i, 200 - i, 320 + i, 200 + i, i % 7 + 1);
    circle(500, 300, 30, 7);
    paint(500, 300, 6, 7);
    EXPECT_EQ(at(500, 300), yellow);
    // The hash depends on the order of the pixels as well as their values, so they must be added
    // row by row from the top for the stored number to match.
    vuro::raster::fnv1a hash;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) hash.add(at(x, y));
    // The picture as reviewed (written out as a PNG and looked at).
    EXPECT_EQ(hash.value(), 3293527371334257220u);
}

} // namespace
