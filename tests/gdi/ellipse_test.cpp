/*
 * Draws ellipses through GDI on small canvases and reads the pixels back. What is expected comes
 * from fixed masks and pixel counts, or from a second drawing that must match. The brush tests
 * derive their expectation from the outline: `only` turns one colour of a canvas into rows of
 * text, `hull` widens each row to the span the outline encloses, and `flipped` gives the area
 * around it. Pixels that nothing has painted are expected to read 0. Each pen or brush a test
 * creates is selected out of its DCs before it is deleted.
 */
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using vuro::gdi::test::canvas;
using vuro::gdi::test::rows;

// None of the three is 0, so a painted pixel can't be mistaken for an untouched one.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);

// A canvas whose DC draws outlines in white with the null brush.
struct outline_canvas : canvas {
    explicit outline_canvas(int w, int h) : canvas(w, h) {
        // Width 0 gives a pen one pixel wide under any mapping, which the mapping test relies on.
        pen = CreatePen(PS_SOLID, 0, white);
        old_pen = SelectObject(dc(), pen);
        old_brush = SelectObject(dc(), GetStockObject(NULL_BRUSH));
    }
    // Runs before the base destructor, so the DC can still be used. The pen has to leave the DC
    // before DeleteObject, as GDI objects must not be deleted while selected.
    ~outline_canvas() {
        SelectObject(dc(), old_pen);
        SelectObject(dc(), old_brush);
        DeleteObject(pen);
    }
    HPEN pen;
    HGDIOBJ old_pen, old_brush;
};

// Each row's outline pixels and everything between them.
std::string hull(const std::string& mask) {
    std::string out = mask;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::size_t first = out.find('#', start);
        // In a row without '#', `find` runs on into a later row or returns npos; either is past
        // `end`, so the row stays as it is.
        if (first < end) {
            // Searches backwards from the row's newline, so it can't pick up a '#' of the next
            // row.
            const std::size_t last = out.rfind('#', end);
            for (std::size_t i = first; i <= last; ++i) out[i] = '#';
        }
        start = end + 1;
    }
    return out;
}

// '#' where the canvas has the colour, '.' elsewhere.
std::string only(const canvas& c, COLORREF colour) {
    std::string text;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) text += c.at(x, y) == colour ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Line breaks pass through unchanged, so the result still compares row by row with the output of
// `only`.
std::string flipped(std::string mask) {
    for (char& ch : mask) ch = ch == '#' ? '.' : ch == '.' ? '#' : ch;
    return mask;
}

TEST(ellipse, circles_have_the_reference_outlines_in_both_graphics_modes) {
    struct circle {
        int size;
        std::string mask;
    };
    const circle circles[] = {
        {5, rows({".###.", "#...#", "#...#", "#...#", ".###."})},
        {6, rows({"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."})},
        {7, rows({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."})},
        {9, rows({"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#",
                  ".#.....#.", ".##...##.", "...###..."})},
    };
    for (const auto& c : circles) {
        for (int mode : {GM_COMPATIBLE, GM_ADVANCED}) {
            outline_canvas o(12, 12);
            SetGraphicsMode(o.dc(), mode);
            // The advanced mode takes the right and bottom edges in.
            const int edge = 1 + c.size - (mode == GM_ADVANCED ? 1 : 0);
            EXPECT_TRUE(Ellipse(o.dc(), 1, 1, edge, edge));
            EXPECT_EQ(o.mask(1, 1, 1 + c.size, 1 + c.size, white), c.mask)
                << c.size << " in mode " << mode;
            // The mask covers just the box; the count over the whole canvas shows that nothing was
            // lit outside it.
            EXPECT_EQ(o.count(white),
                      static_cast<int>(std::count(c.mask.begin(), c.mask.end(), '#')));
        }
    }
}

TEST(ellipse, corners_in_any_order_draw_the_same_figure) {
    outline_canvas a(12, 10), b(12, 10);
    Ellipse(a.dc(), 1, 2, 10, 8);
    Ellipse(b.dc(), 10, 8, 1, 2);
    EXPECT_EQ(a.hash(), b.hash());
    Ellipse(b.dc(), 10, 8, 1, 2);
    outline_canvas d(12, 10);
    // Only top and bottom are swapped here, while `b` had both pairs reversed.
    Ellipse(d.dc(), 1, 8, 10, 2);
    EXPECT_EQ(a.hash(), d.hash());
}

TEST(ellipse, degenerate_boxes) {
    struct box_case {
        int w, h;
        int lit;
    };
    // Nothing without width or height and for 1 x 1; boxes one or two pixels across are solid.
    const box_case cases[] = {{0, 5, 0},  {5, 0, 0},  {1, 1, 0}, {1, 5, 5},
                              {2, 5, 10}, {5, 2, 10}, {2, 2, 4}, {3, 3, 4}};
    for (const auto& c : cases) {
        outline_canvas o(10, 10);
        // The call reports success even for the boxes that draw nothing.
        EXPECT_TRUE(Ellipse(o.dc(), 2, 2, 2 + c.w, 2 + c.h));
        EXPECT_EQ(o.count(white), c.lit) << c.w << "x" << c.h;
    }
    // The count of 4 for 3 x 3 doesn't say which pixels are lit; the mask does: the middle of each
    // side, with corners and centre left dark.
    outline_canvas diamond(5, 5);
    Ellipse(diamond.dc(), 1, 1, 4, 4);
    EXPECT_EQ(diamond.mask(1, 1, 4, 4, white), rows({".#.", "#.#", ".#."}));
}

TEST(ellipse, the_null_brush_leaves_the_inside_and_a_brush_fills_between_the_outline) {
    outline_canvas o(14, 14);
    // A background other than 0 shows that the null brush leaves pixels alone rather than painting
    // them black.
    o.fill(red);
    Ellipse(o.dc(), 2, 2, 13, 11);
    const std::string outline = only(o, white);
    EXPECT_EQ(o.at(7, 6), red) << "inside untouched";

    canvas filled(14, 14);
    HPEN pen = CreatePen(PS_SOLID, 0, white);
    HBRUSH brush = CreateSolidBrush(green);
    SelectObject(filled.dc(), pen);
    SelectObject(filled.dc(), brush);
    Ellipse(filled.dc(), 2, 2, 13, 11);
    EXPECT_EQ(only(filled, white), outline) << "the same outline over a brush";
    // Pixels still at 0 must be exactly those outside the hull, so the brush neither leaves gaps
    // nor spills over the outline.
    EXPECT_EQ(only(filled, 0), flipped(hull(outline))) << "the brush fills between";

    // Without a pen the brush covers the same area.
    canvas bare(14, 14);
    SelectObject(bare.dc(), GetStockObject(NULL_PEN));
    SelectObject(bare.dc(), brush);
    Ellipse(bare.dc(), 2, 2, 13, 11);
    EXPECT_EQ(only(bare, green), hull(outline));
    // The brush is selected into both DCs, so both have to let go of it before it is deleted.
    SelectObject(filled.dc(), GetStockObject(BLACK_PEN));
    SelectObject(filled.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(bare.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(ellipse, the_brush_meets_the_outline_in_every_row_for_every_small_box) {
    for (int h = 3; h <= 24; ++h)
        for (int w = 3; w <= 24; ++w) {
            // Box sides run from 3 to 24 and start at 2, so the largest box ends at 26 and fits
            // the canvas with a margin.
            outline_canvas o(28, 28);
            Ellipse(o.dc(), 2, 2, 2 + w, 2 + h);
            canvas bare(28, 28);
            HBRUSH brush = CreateSolidBrush(green);
            SelectObject(bare.dc(), GetStockObject(NULL_PEN));
            SelectObject(bare.dc(), brush);
            Ellipse(bare.dc(), 2, 2, 2 + w, 2 + h);
            EXPECT_EQ(only(bare, green), hull(only(o, white))) << w << "x" << h;
            SelectObject(bare.dc(), GetStockObject(WHITE_BRUSH));
            DeleteObject(brush);
        }
}

TEST(ellipse, the_brush_meets_the_outline_of_a_huge_circle) {
    // A circle of radius 2^30 whose arc crosses the canvas diagonally: every row is brush up to
    // the outline and untouched after it.
    constexpr int radius = 1 << 30;
    constexpr int offset = 759250125; // about radius / sqrt(2)
    canvas c(64, 64);
    HPEN pen = CreatePen(PS_SOLID, 0, white);
    HBRUSH brush = CreateSolidBrush(green);
    SelectObject(c.dc(), pen);
    SelectObject(c.dc(), brush);
    // Puts the centre to the lower left, so that the point at 45 degrees up and right falls on
    // about (32, 32). The edges still fit in int, but the box is 2^31 wide, one more than INT_MAX.
    const int cx = 32 - offset, cy = 32 + offset;
    EXPECT_TRUE(Ellipse(c.dc(), cx - radius, cy - radius, cx + radius, cy + radius));
    int rows_with_outline = 0;
    for (int y = 0; y < 64; ++y) {
        // Three scans share `x`: green, then white, then 0. A pixel out of that order stops them
        // early and leaves `x` below 64.
        int x = 0;
        while (x < 64 && c.at(x, y) == green) ++x;
        const int outline_start = x;
        while (x < 64 && c.at(x, y) == white) ++x;
        rows_with_outline += x > outline_start;
        while (x < 64 && c.at(x, y) == 0) ++x;
        EXPECT_EQ(x, 64) << "row " << y << ": brush, outline, untouched, in that order";
    }
    // The scans would also accept rows without any white, so this makes sure the outline was
    // really drawn.
    EXPECT_GT(rows_with_outline, 40);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(ellipse, clipping_keeps_exactly_the_part_inside) {
    outline_canvas whole(40, 30), clipped(40, 30);
    Ellipse(whole.dc(), -5, 3, 33, 40);
    // The right and bottom edges of a region are exclusive, hence the `<` comparisons with 20 and
    // 25 below.
    HRGN region = CreateRectRgn(4, 5, 20, 25);
    SelectClipRgn(clipped.dc(), region);
    Ellipse(clipped.dc(), -5, 3, 33, 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 4 && x < 20 && y >= 5 && y < 25;
            EXPECT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : 0u) << x << "," << y;
        }
    DeleteObject(region);
}

TEST(ellipse, the_box_goes_through_the_mapping_and_the_pen_stays_one_pixel) {
    outline_canvas mapped(30, 30), direct(30, 30);
    // Has to come before the extents, which are ignored in the default MM_TEXT mode.
    SetMapMode(mapped.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(mapped.dc(), 2, 2, nullptr);
    SetViewportOrgEx(mapped.dc(), 3, 1, nullptr);
    Ellipse(mapped.dc(), 0, 0, 12, 9);
    // The same box in device pixels: 12 * 2 + 3 = 27 and 9 * 2 + 1 = 19. A pen that scaled with
    // the mapping would be two pixels wide and change the hash.
    Ellipse(direct.dc(), 3, 1, 27, 19);
    EXPECT_EQ(mapped.hash(), direct.hash());
}

TEST(ellipse, a_monochrome_bitmap_takes_the_nearer_of_black_and_white) {
    HDC mono = CreateCompatibleDC(nullptr);
    // A new memory DC holds a monochrome bitmap, so a bitmap compatible with it is monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(mono, 8, 8);
    SelectObject(mono, bitmap);
    HPEN light = CreatePen(PS_SOLID, 0, RGB(200, 200, 0));
    SelectObject(mono, light);
    SelectObject(mono, GetStockObject(NULL_BRUSH));
    Ellipse(mono, 0, 0, 5, 5);
    EXPECT_EQ(GetPixel(mono, 2, 0), white) << "a light colour becomes white";
    EXPECT_EQ(GetPixel(mono, 2, 2), 0u);
    SelectObject(mono, GetStockObject(BLACK_PEN));
    // The DC goes first because the bitmap is still selected into it.
    DeleteDC(mono);
    DeleteObject(bitmap);
    DeleteObject(light);
}

TEST(ellipse, enormous_boxes_draw_only_their_visible_part) {
    outline_canvas far_away(64, 64);
    // The whole int range: the outline passes nowhere near the canvas.
    EXPECT_TRUE(Ellipse(far_away.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(far_away.count(white), 0);

    // A flat ellipse as wide as the int range: its top and bottom rows cross the canvas,
    // and a brush fills all between them.
    canvas flat(64, 64);
    HPEN pen = CreatePen(PS_SOLID, 0, white);
    HBRUSH brush = CreateSolidBrush(green);
    SelectObject(flat.dc(), pen);
    SelectObject(flat.dc(), brush);
    EXPECT_TRUE(Ellipse(flat.dc(), INT_MIN, 10, INT_MAX, 30));
    // The bottom edge 30 is exclusive, so the outline lies on rows 10 and 29 with brush on 11 to
    // 28. The left, middle and right columns show the rows run level across the canvas.
    for (int x : {0, 31, 63}) {
        EXPECT_EQ(flat.at(x, 9), 0u);
        EXPECT_EQ(flat.at(x, 10), white);
        EXPECT_EQ(flat.at(x, 11), green);
        EXPECT_EQ(flat.at(x, 28), green);
        EXPECT_EQ(flat.at(x, 29), white);
        EXPECT_EQ(flat.at(x, 30), 0u);
    }
    // A tall one whose side passes through.
    flat.fill(0);
    EXPECT_TRUE(Ellipse(flat.dc(), 20, INT_MIN, 41, INT_MAX));
    // One row, starting at x = 18: outline at 20 and 40, 19 brush pixels between them, and '?' for
    // the untouched pixels on either side.
    EXPECT_EQ(flat.mask(18, 32, 43, 33, white, green), rows({"??#...................#??"}));
    // In the advanced mode the right edge INT_MAX would lie outside int.
    SetGraphicsMode(flat.dc(), GM_ADVANCED);
    EXPECT_FALSE(Ellipse(flat.dc(), 0, 0, INT_MAX, 10));
    SelectObject(flat.dc(), GetStockObject(BLACK_PEN));
    SelectObject(flat.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

} // namespace
