/*
 * Checks which pixels the GDI drawing calls light, by drawing on a small surface and comparing the
 * result with coordinates, counts or character pictures written in the test. Much of it concerns
 * edges: which end of a line, and which row and column of a rectangle, stay dark. The tests share
 * no state, as each makes its own surface and GDI objects. A selected pen or brush is replaced by
 * a stock object before DeleteObject, because a selected object is not deleted.
 */
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace {

using vuro::gdi::test::canvas;
using vuro::gdi::test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);

using pixel_set = std::set<std::pair<int, int>>;

// Records matches relative to (ox, oy), so an expected shape can be written as if it started at
// (0, 0). Pixels beyond the canvas edge cannot appear in the set, so the canvas has to be large
// enough for the shape.
pixel_set lit(const canvas& c, COLORREF colour, int ox, int oy) {
    pixel_set s;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y) == colour) s.insert({x - ox, y - oy});
    return s;
}

// A tie is an ideal point exactly between two pixels. In case (4, 2) the line is at y = 0.5 when x
// = 1 and lights y = 0; in (4, -2) it is at y = -0.5 and lights y = -1. Rounding toward zero or
// away from it would fail one of the two.
TEST(lines, light_the_start_not_the_end_and_ties_go_to_the_smaller_coordinate) {
    struct line_case {
        int dx, dy;
        pixel_set pixels; // relative to the start
    };
    // Measured on a reference implementation.
    const line_case cases[] = {
        {2, 1, {{0, 0}, {1, 0}}},
        {2, -1, {{0, 0}, {1, -1}}},
        {-2, 1, {{0, 0}, {-1, 0}}},
        {1, 2, {{0, 0}, {0, 1}}},
        {-1, 2, {{0, 0}, {-1, 1}}},
        {1, -2, {{0, 0}, {0, -1}}},
        {4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, -2, {{0, 0}, {1, -1}, {2, -1}, {3, -2}}},
        {-4, -2, {{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}}},
        {3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, {}},
        {9, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}}},
    };
    for (const auto& c : cases) {
        canvas cv(21, 21);
        HPEN pen = CreatePen(PS_SOLID, 0, white);
        SelectObject(cv.dc(), pen);
        MoveToEx(cv.dc(), 10, 10, nullptr);
        EXPECT_TRUE(LineTo(cv.dc(), 10 + c.dx, 10 + c.dy));
        EXPECT_EQ(lit(cv, white, 10, 10), c.pixels) << c.dx << "," << c.dy;
        POINT p{};
        GetCurrentPositionEx(cv.dc(), &p);
        EXPECT_EQ(p.x, 10 + c.dx);
        SelectObject(cv.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(lines, a_polyline_joins_without_gaps) {
    canvas c(12, 12);
    HPEN pen = CreatePen(PS_SOLID, 0, red);
    SelectObject(c.dc(), pen);
    MoveToEx(c.dc(), 1, 1, nullptr);
    // LineTo starts at the current position, so the end pixel one segment leaves dark is lit as
    // the start of the next. The last end, (10, 11), stays dark: the bottom row shows columns 8
    // and 9.
    for (POINT p : {POINT{5, 1}, POINT{5, 5}, POINT{1, 9}, POINT{10, 11}}) LineTo(c.dc(), p.x, p.y);
    EXPECT_EQ(c.mask(0, 0, 12, 12, red),
              rows({"............", ".#####......", ".....#......", ".....#......", ".....#......",
                    ".....#......", "....#.......", "...#........", "..#.........", ".###........",
                    "....####....", "........##.."}));
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(lines, a_line_across_the_int_range_draws_its_visible_pixels) {
    canvas c(32, 32);
    HPEN pen = CreatePen(PS_SOLID, 0, white);
    SelectObject(c.dc(), pen);
    MoveToEx(c.dc(), -1000000000, -1000000000, nullptr);
    EXPECT_TRUE(LineTo(c.dc(), 1000000000, 1000000000));
    EXPECT_EQ(c.count(white), 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(c.at(i, i), white);
    c.fill(0);
    // The span in x is now 4,294,967,295, more than an int holds. The line reaches y = 5.5 at x =
    // -0.5, so all 32 visible columns round to row 6.
    MoveToEx(c.dc(), INT_MIN, 5, nullptr);
    EXPECT_TRUE(LineTo(c.dc(), INT_MAX, 6));
    EXPECT_EQ(c.count(white), 32);
    EXPECT_EQ(c.at(0, 6), white) << "the line's midpoint lies half a pixel left of the canvas";
    // With the null pen nothing is drawn, but the position moves.
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    c.fill(0);
    EXPECT_TRUE(LineTo(c.dc(), 0, 0));
    EXPECT_EQ(c.count(white), 0);
    POINT p{1, 1};
    GetCurrentPositionEx(c.dc(), &p);
    EXPECT_EQ(p.x, 0);
    DeleteObject(pen);
}

TEST(rectangles, frame_with_the_pen_and_fill_with_the_brush) {
    for (int mode : {GM_COMPATIBLE, GM_ADVANCED}) {
        canvas c(14, 8);
        HPEN pen = CreatePen(PS_SOLID, 0, red);
        HBRUSH brush = CreateSolidBrush(green);
        SetGraphicsMode(c.dc(), mode);
        SelectObject(c.dc(), pen);
        SelectObject(c.dc(), brush);
        // GM_COMPATIBLE leaves out the right and bottom edges, GM_ADVANCED includes them. The
        // three rectangles are therefore 0 by 4, 1 by 1 and 3 by 3 pixels in the first mode, where
        // the first two draw nothing, and 1 by 5, 2 by 2 and 4 by 4 in the second.
        for (RECT r : {RECT{1, 1, 1, 5}, RECT{3, 1, 4, 2}, RECT{6, 1, 9, 4}})
            Rectangle(c.dc(), r.left, r.top, r.right, r.bottom);
        // Without a frame the brush covers one column and one row less: (10, 1, 13, 4) fills 2 by
        // 2 pixels in the compatible mode and 3 by 3 in the advanced one.
        SelectObject(c.dc(), GetStockObject(NULL_PEN));
        Rectangle(c.dc(), 10, 1, 13, 4);
        Rectangle(c.dc(), 1, 6, 3, 7);
        // '#' pen, 'g' brush: measured on a reference implementation.
        std::string picture;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 14; ++x) {
                const COLORREF p = c.at(x, y);
                picture += p == red ? '#' : p == green ? 'g' : '.';
            }
            picture += '\n';
        }
        if (mode == GM_COMPATIBLE)
            EXPECT_EQ(picture, rows({"..............", "......###.gg..", "......#g#.gg..",
                                     "......###.....", "..............", "..............",
                                     "..............", ".............."}));
        else
            EXPECT_EQ(picture, rows({"..............", ".#.##.####ggg.", ".#.##.#gg#ggg.",
                                     ".#....#gg#ggg.", ".#....####....", ".#............",
                                     ".gg...........", ".............."}));
        SelectObject(c.dc(), GetStockObject(BLACK_PEN));
        SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

TEST(rectangles, fill_rect_covers_the_rectangle_less_its_right_and_bottom_edges) {
    canvas c(8, 8);
    HBRUSH brush = CreateSolidBrush(green);
    const RECT r{1, 2, 4, 4};
    EXPECT_TRUE(FillRect(c.dc(), &r, brush));
    EXPECT_EQ(c.count(green), 6);
    EXPECT_EQ(c.at(3, 3), green);
    c.fill(0);
    // Reversed edges cover what PatBlt's negative extents cover (as measured under Wine): from
    // the column after the right edge to the left edge, both included.
    const RECT reversed{5, 5, 2, 2};
    EXPECT_TRUE(FillRect(c.dc(), &reversed, brush));
    EXPECT_EQ(c.mask(0, 2, 8, 7, green),
              rows({"........", "...###..", "...###..", "...###..", "........"}));
    c.fill(0);
    const RECT flat{5, 5, 5, 2};
    EXPECT_TRUE(FillRect(c.dc(), &flat, brush));
    EXPECT_EQ(c.count(green), 0);
    c.fill(0);
    // The mapping may turn the rectangle over; the covered area is then ordered.
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    // Device y becomes 8 - y, so the logical edges 2 and 4 map to 6 and 4. Taken as reversed edges
    // they would cover rows 5 and 6; ordered first, they cover rows 4 and 5.
    SetViewportExtEx(c.dc(), 1, -1, nullptr);
    SetViewportOrgEx(c.dc(), 0, 8, nullptr);
    EXPECT_TRUE(FillRect(c.dc(), &r, brush));
    EXPECT_EQ(c.mask(0, 3, 8, 7, green), rows({"........", ".###....", ".###....", "........"}));
    // System colour numbers in place of a brush are not provided.
    EXPECT_FALSE(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(std::intptr_t{6})));
    EXPECT_FALSE(FillRect(c.dc(), nullptr, brush));
    DeleteObject(brush);
}

TEST(pixels, set_pixel_returns_the_colour_it_set_and_respects_the_clip) {
    canvas c(6, 6);
    EXPECT_EQ(SetPixel(c.dc(), 3, 3, RGB(0x12, 0x34, 0x56)), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(GetPixel(c.dc(), 3, 3), RGB(0x12, 0x34, 0x56));
    // A palette index names a colour of the default palette.
    EXPECT_EQ(SetPixel(c.dc(), 2, 2, PALETTEINDEX(1)), RGB(128, 0, 0));
    EXPECT_EQ(SetPixel(c.dc(), 30, 3, white), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), 30, 3), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc(), -1, 0), CLR_INVALID);
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    // The clip takes a copy of the region, so the handle stays with the test to delete.
    SelectClipRgn(c.dc(), region);
    EXPECT_EQ(SetPixel(c.dc(), 4, 4, white), CLR_INVALID);
    EXPECT_EQ(c.at(4, 4), 0u);
    EXPECT_EQ(GetPixel(c.dc(), 3, 3), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(SetPixel(c.dc(), 1, 1, white), white);
    DeleteObject(region);
}

TEST(pixels, a_monochrome_bitmap_takes_the_nearer_of_black_and_white) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory DC holds a monochrome bitmap, so a bitmap compatible with it has one bit per
    // pixel.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0u);
    struct mono_case {
        COLORREF asked, got;
    };
    // The cases agree with comparing the sum of the channels with half of 765: 0x808080 sums to
    // 384 and turns white, RGB(0x80, 0x7F, 0x7F) sums to 382 and turns black.
    const mono_case cases[] = {{RGB(255, 0, 0), 0},        {0x808080, white},
                               {RGB(0x80, 0x7F, 0x7F), 0}, {0x7F7F7F, 0},
                               {RGB(255, 255, 0), white},  {0xC0C0C0, white}};
    for (const auto& m : cases) {
        EXPECT_EQ(SetPixel(dc, 0, 0, m.asked), m.got) << std::hex << m.asked;
        EXPECT_EQ(GetPixel(dc, 0, 0), m.got);
    }
    // The bitmap is still selected, so the DC has to go first or DeleteObject would refuse the
    // bitmap.
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
