/*
 * Draws white barriers on a black bitmap, floods from one point with a yellow brush through
 * ExtFloodFill or FloodFill, and reads the pixels back to see how far the colour went. The circle
 * tests share circle_canvas, which draws the outline and leaves the brush selected, so a test only
 * has to fill and look; the others build walls of their own on a plain canvas. Refused fills are
 * checked by their FALSE result and by an unchanged hash of the bitmap. A brush must leave the DC
 * before it is deleted, so each user of one selects a stock brush first.
 */
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using vuro::gdi::test::canvas;
using vuro::gdi::test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF grey = RGB(128, 128, 128);

// A canvas with a white 9 x 9 circle outline at (1, 1) and a yellow brush selected.
struct circle_canvas : canvas {
    circle_canvas() : canvas(12, 12) {
        // Width 0 gives a line one pixel thick whatever the mapping, so the outline is a single
        // closed curve.
        HPEN pen = CreatePen(PS_SOLID, 0, white);
        SelectObject(dc(), pen);
        // With a null brush Ellipse draws only the outline and the inside stays 0, which is what
        // the fills need to spread into.
        SelectObject(dc(), GetStockObject(NULL_BRUSH));
        // The right and bottom edges are exclusive: 1 to 10 covers pixels 1 to 9.
        Ellipse(dc(), 1, 1, 10, 10);
        SelectObject(dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        brush = CreateSolidBrush(yellow);
        SelectObject(dc(), brush);
    }
    ~circle_canvas() {
        // This body runs before the base destructor, so the DC still exists and can let go of the
        // brush before the brush is deleted.
        SelectObject(dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
    HBRUSH brush;
};

TEST(flood_fill, fills_inside_a_circle_and_stops_at_its_outline) {
    circle_canvas c;
    EXPECT_TRUE(ExtFloodFill(c.dc(), 5, 5, white, FLOODFILLBORDER));
    // '#' is yellow, '.' is 0 and '?' is any other colour, here the white outline that must
    // survive.
    EXPECT_EQ(c.mask(0, 0, 12, 12, yellow, 0),
              rows({"............", "....???.....", "..??###??...", "..?#####?...", ".?#######?..",
                    ".?#######?..", ".?#######?..", "..?#####?...", "..??###??...", "....???.....",
                    "............", "............"}));
}

TEST(flood_fill, only_the_exact_border_colour_stops_it) {
    // FloodFill is the older call, always up to a border.
    const struct {
        const char* call;
        // Lambdas without captures convert to plain function pointers, so both calls fit one
        // signature and start at (0, 0).
        BOOL (*fill)(HDC dc, COLORREF border);
    } calls[] = {
        {"ExtFloodFill",
         [](HDC dc, COLORREF border) { return ExtFloodFill(dc, 0, 0, border, FLOODFILLBORDER); }},
        {"FloodFill", [](HDC dc, COLORREF border) { return FloodFill(dc, 0, 0, border); }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.call);
        canvas c(8, 3);
        SetPixel(c.dc(), 3, 0, white);
        // Column 3 is a wall of three pixels, and this one differs from white by one step of red.
        // It is the only way to columns 4 to 7, so their colour shows whether the match is exact.
        SetPixel(c.dc(), 3, 1, RGB(254, 255, 255));
        SetPixel(c.dc(), 3, 2, white);
        HBRUSH brush = CreateSolidBrush(yellow);
        SelectObject(c.dc(), brush);
        EXPECT_TRUE(call.fill(c.dc(), white));
        // The near-white pixel is no border: it is filled, and the fill passes through it.
        EXPECT_EQ(c.mask(0, 0, 8, 3, yellow, white), rows({"###.####", "########", "###.####"}));
        SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
    EXPECT_FALSE(FloodFill(nullptr, 0, 0, white));
}

TEST(flood_fill, diagonal_gaps_hold_and_orthogonal_gaps_leak) {
    for (bool orthogonal_gap : {false, true}) {
        canvas c(7, 7);
        // A white square ring from (1,1) to (5,5), with one corner replaced by a diagonal step
        // or one side pixel missing.
        HPEN pen = CreatePen(PS_SOLID, 0, white);
        SelectObject(c.dc(), pen);
        SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
        Rectangle(c.dc(), 1, 1, 6, 6);
        SelectObject(c.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        // Opening (3,1) joins (3,2) inside to (3,0) outside edge to edge. Clearing (1,1) joins
        // (2,2) to it only by a corner, which a fill that moves in four directions cannot cross.
        if (orthogonal_gap)
            SetPixel(c.dc(), 3, 1, 0);
        else
            SetPixel(c.dc(), 1, 1, 0); // the ring still touches diagonally only there: (2,1), (1,2)
        HBRUSH brush = CreateSolidBrush(yellow);
        SelectObject(c.dc(), brush);
        EXPECT_TRUE(ExtFloodFill(c.dc(), 3, 3, white, FLOODFILLBORDER));
        // (0,0) lies outside the ring, so it turns yellow only if the fill leaked.
        EXPECT_EQ(c.at(0, 0) == yellow, orthogonal_gap);
        EXPECT_EQ(c.at(1, 1), orthogonal_gap ? white : 0u) << "the corner is never filled";
        SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(flood_fill, fails_without_painting_on_the_border_outside_or_with_a_bad_type) {
    circle_canvas c;
    // One hash serves all four refusals, so a stray pixel from any of them shows up at the end.
    const auto before = c.hash();
    EXPECT_FALSE(ExtFloodFill(c.dc(), 4, 1, white, FLOODFILLBORDER)) << "on the outline";
    EXPECT_FALSE(ExtFloodFill(c.dc(), -1, -1, white, FLOODFILLBORDER)) << "off the bitmap";
    EXPECT_FALSE(ExtFloodFill(c.dc(), 5, 5, white, 7)) << "unknown type";
    // The clip comes last because it stays in force: set earlier, it could be the reason the other
    // calls fail. It covers pixels 0 to 2 and so leaves out (5,5).
    HRGN region = CreateRectRgn(0, 0, 3, 3);
    SelectClipRgn(c.dc(), region);
    EXPECT_FALSE(ExtFloodFill(c.dc(), 5, 5, white, FLOODFILLBORDER)) << "outside the clip";
    EXPECT_EQ(c.hash(), before);
    DeleteObject(region);
}

TEST(flood_fill, the_clip_bounds_the_fill_even_when_it_has_several_parts) {
    // The unclipped fill is the reference for the rows the clip lets through.
    circle_canvas whole;
    ExtFloodFill(whole.dc(), 5, 5, white, FLOODFILLBORDER);
    for (bool complex : {false, true}) {
        circle_canvas c;
        HRGN top = CreateRectRgn(0, 0, 12, 4);
        HRGN bottom = CreateRectRgn(0, 6, 12, 12);
        // CombineRgn writes into a region that already exists, so an empty one is made to receive
        // the result.
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        // RGN_COPY reads only the first source, hence the null second one. RGN_OR joins rows 0 to
        // 3 and 6 to 11 into a region of two rectangles.
        CombineRgn(clip, top, complex ? bottom : nullptr, complex ? RGN_OR : RGN_COPY);
        SelectClipRgn(c.dc(), clip);
        EXPECT_TRUE(ExtFloodFill(c.dc(), 5, 3, white, FLOODFILLBORDER));
        // Rows 4 and 5 lie outside the clip, so the fill cannot pass them to the lower part.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(c.at(x, y),
                          y < 4 ? whole.at(x, y) : (whole.at(x, y) == white ? white : 0u))
                    << x << "," << y << (complex ? " complex" : " simple");
        for (HRGN r : {top, bottom, clip}) DeleteObject(r);
    }
}

TEST(flood_fill, surface_fill_takes_the_connected_pixels_of_one_colour) {
    circle_canvas c;
    // For a surface fill the colour names what is replaced, not what stops it: black pixels joined
    // to (0,0) are taken, round the circle to (11,11).
    EXPECT_TRUE(ExtFloodFill(c.dc(), 0, 0, 0, FLOODFILLSURFACE));
    EXPECT_EQ(c.at(0, 0), yellow);
    EXPECT_EQ(c.at(11, 11), yellow);
    EXPECT_EQ(c.at(5, 5), 0u) << "the inside is not connected";
    EXPECT_FALSE(ExtFloodFill(c.dc(), 5, 5, grey, FLOODFILLSURFACE)) << "start is not that colour";
}

TEST(flood_fill, a_null_brush_paints_nothing_but_succeeds_where_a_fill_could_start) {
    circle_canvas c;
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    const auto before = c.hash();
    EXPECT_TRUE(ExtFloodFill(c.dc(), 5, 5, white, FLOODFILLBORDER));
    EXPECT_FALSE(ExtFloodFill(c.dc(), 4, 1, white, FLOODFILLBORDER));
    EXPECT_EQ(c.hash(), before);
}

TEST(flood_fill, the_start_point_is_logical) {
    circle_canvas c;
    // Logical (3,0) becomes device (4,1) and logical (4,4) becomes device (5,5), while at() reads
    // device pixels.
    SetViewportOrgEx(c.dc(), 1, 1, nullptr);
    EXPECT_FALSE(ExtFloodFill(c.dc(), 3, 0, white, FLOODFILLBORDER)) << "device (4, 1) is outline";
    EXPECT_TRUE(ExtFloodFill(c.dc(), 4, 4, white, FLOODFILLBORDER));
    EXPECT_EQ(c.at(5, 5), yellow);
}

TEST(flood_fill, a_serpentine_region_of_4096_squared_fills_completely) {
    // Walls on every other row, open at alternate ends: one path of 8 million pixels.
    constexpr int size = 4096;
    canvas c(size, size);
    HBRUSH wall = CreateSolidBrush(white);
    for (int y = 1; y < size; y += 2) {
        // Row 1 gives 1 / 2 = 0, even, so its wall stops one short and is open at x = 4095; row 3
        // gives 1, odd, and is open at x = 0.
        const RECT r = (y / 2) % 2 == 0 ? RECT{0, y, size - 1, y + 1} : RECT{1, y, size, y + 1};
        FillRect(c.dc(), &r, wall);
    }
    HBRUSH brush = CreateSolidBrush(yellow);
    SelectObject(c.dc(), brush);
    EXPECT_TRUE(ExtFloodFill(c.dc(), 0, 0, white, FLOODFILLBORDER));
    // The 2048 open rows hold 4096 pixels each and the 2048 walls have one gap each: 8388608 +
    // 2048 = 8390656.
    EXPECT_EQ(c.count(yellow), size * size / 2 + size / 2);
    EXPECT_EQ(c.at(size - 1, size - 2), yellow) << "the far end of the path";
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(wall);
}

} // namespace
