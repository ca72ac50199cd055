// Painting regions (FillRgn, PaintRgn, FrameRgn, InvertRgn) and asking them questions: exact
// masks measured under Wine, logical units, the mix mode where the call uses it.
#include "canvas.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vuro::gdi::test {
namespace {

constexpr COLORREF white = 0xFFFFFF;

// An L of two boxes: (1,1)-(10,8) and (6,4)-(16,12).
HRGN l_shape() {
    // CombineRgn may write into one of its own sources, so the union replaces a and b can be
    // deleted straight away. The caller owns the region returned. Right and bottom edges are
    // exclusive: the last pixel of the L is (15,11).
    HRGN a = CreateRectRgn(1, 1, 10, 8);
    HRGN b = CreateRectRgn(6, 4, 16, 12);
    CombineRgn(a, a, b, RGN_OR);
    DeleteObject(b);
    return a;
}

// The canvas is larger than the L on each side, so a frame that strayed outside the region would
// show in the blank border of the picture.
TEST(frame_rgn, borders_the_inside_of_the_region_w_wide_and_h_tall) {
    struct example {
        int width, height;
        const char* rows;
    };
    // The width applies to left and right edges, the height to top and bottom ones. At the inner
    // corner of the 2 x 1 frame, row 3 ends with columns 8 and 9 painted; in row 4 they are clear,
    // because the region goes on to their right, and columns 10 to 15 are the lower box's top
    // edge.
    const example examples[] = {
        {2, 1,
         "..................\n"
         ".#########........\n"
         ".##.....##........\n"
         ".##.....##........\n"
         ".##.......######..\n"
         ".##...........##..\n"
         ".##...........##..\n"
         ".#####........##..\n"
         "......##......##..\n"
         "......##......##..\n"
         "......##......##..\n"
         "......##########..\n"
         "..................\n"},
        {1, 1,
         "..................\n"
         ".#########........\n"
         ".#.......#........\n"
         ".#.......#........\n"
         ".#........######..\n"
         ".#.............#..\n"
         ".#.............#..\n"
         ".#####.........#..\n"
         "......#........#..\n"
         "......#........#..\n"
         "......#........#..\n"
         "......##########..\n"
         "..................\n"},
        {2, 2,
         "..................\n"
         ".#########........\n"
         ".#########........\n"
         ".##.....##........\n"
         ".##.......######..\n"
         ".##.......######..\n"
         ".#####........##..\n"
         ".#####........##..\n"
         "......##......##..\n"
         "......##......##..\n"
         "......##########..\n"
         "......##########..\n"
         "..................\n"},
    };
    HRGN shape = l_shape();
    for (const auto& e : examples) {
        canvas c(18, 13);
        // Under xor on black the frame comes out white only if each pixel is painted once.
        SetROP2(c.dc(), R2_XORPEN);
        EXPECT_TRUE(FrameRgn(c.dc(), shape, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                             e.width, e.height));
        EXPECT_EQ(c.mask(0, 0, 18, 13, white), e.rows) << e.width << " x " << e.height;
    }
    canvas c(4, 4);
    EXPECT_FALSE(FrameRgn(c.dc(), shape, nullptr, 1, 1));
    EXPECT_FALSE(FrameRgn(c.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 1, 1));
    DeleteObject(shape);
}

// FillRgn and PaintRgn mix, InvertRgn inverts whatever the mode; the region is in logical units.
TEST(region_painting, uses_the_mix_mode_except_invert_and_logical_units) {
    canvas c(8, 8, 0x0A0A0A);
    SetROP2(c.dc(), R2_XORPEN);
    SetViewportOrgEx(c.dc(), 2, 1, nullptr);
    HRGN cell = CreateRectRgn(0, 0, 2, 1); // device (2,1)-(4,2)
    HBRUSH brush = CreateSolidBrush(0x0C0C0C);
    EXPECT_TRUE(FillRgn(c.dc(), cell, brush));
    // In each channel 0x0A xor 0x0C is 0x06.
    EXPECT_EQ(c.at(2, 1), 0x060606u);
    EXPECT_EQ(c.at(3, 1), 0x060606u);
    // Column 4 is the exclusive right edge. Pixel (0,0) would have been painted had the region
    // been taken in device units.
    EXPECT_EQ(c.at(4, 1), 0x0A0A0Au);
    EXPECT_EQ(c.at(0, 0), 0x0A0A0Au);
    EXPECT_TRUE(InvertRgn(c.dc(), cell));
    // Inverting 0x06 gives 0xF9. PaintRgn then mixes in the selected brush by xor, and 0xF9 with
    // 0x0C makes 0xF5.
    EXPECT_EQ(c.at(2, 1), 0xF9F9F9u);
    SelectObject(c.dc(), brush);
    EXPECT_TRUE(PaintRgn(c.dc(), cell));
    EXPECT_EQ(c.at(2, 1), 0xF5F5F5u);
    // This also takes `brush` out of the DC, so that it is no longer selected when it is deleted
    // at the end.
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PaintRgn(c.dc(), cell)); // nothing to paint, and done
    EXPECT_EQ(c.at(2, 1), 0xF5F5F5u);
    EXPECT_FALSE(FillRgn(c.dc(), cell, nullptr));
    EXPECT_FALSE(FillRgn(c.dc(), nullptr, brush));
    EXPECT_FALSE(InvertRgn(c.dc(), nullptr));
    EXPECT_FALSE(FillRgn(nullptr, cell, brush));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(cell);
}

TEST(region_queries, answer_for_points_rectangles_moves_and_equality) {
    HRGN shape = l_shape();
    struct point_case {
        int x, y;
        BOOL inside;
    };
    // (10,1) and (16,11) lie on exclusive right edges, and (5,9) is within the bounding box but in
    // the empty corner below the upper box.
    for (const point_case p :
         {point_case{1, 1, TRUE}, {10, 1, FALSE}, {15, 11, TRUE}, {16, 11, FALSE}, {5, 9, FALSE}})
        EXPECT_EQ(PtInRegion(shape, p.x, p.y), p.inside) << p.x << "," << p.y;
    // The first rectangle covers columns 10 and 11 beside the upper box, inside the bounding box
    // but clear of the L. Starting at column 9 instead takes in the box's last column, and swapped
    // corners count as the same rectangle.
    const RECT outside{10, 1, 12, 3}, touching{9, 1, 12, 3}, reversed{12, 3, 9, 1};
    EXPECT_FALSE(RectInRegion(shape, &outside));
    EXPECT_TRUE(RectInRegion(shape, &touching));
    EXPECT_TRUE(RectInRegion(shape, &reversed));
    // The region is moved in place and stays complex, being more than one rectangle. Its box goes
    // from (1,1)-(16,12) to (2,2)-(17,13).
    EXPECT_EQ(OffsetRgn(shape, 1, 1), COMPLEXREGION);
    RECT box{};
    GetRgnBox(shape, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 13);
    // Creation puts swapped corners in order, so the box reads (1,2)-(3,4).
    const RECT backwards{3, 4, 1, 2};
    HRGN indirect = CreateRectRgnIndirect(&backwards);
    GetRgnBox(indirect, &box);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 4);
    // The second has height but no width, so it is empty too; empty regions are equal wherever
    // their corners were.
    HRGN empty_a = CreateRectRgn(0, 0, 0, 0), empty_b = CreateRectRgn(5, 5, 5, 9);
    EXPECT_TRUE(EqualRgn(empty_a, empty_b));
    EXPECT_TRUE(EqualRgn(shape, shape));
    EXPECT_FALSE(EqualRgn(shape, indirect));
    EXPECT_FALSE(EqualRgn(shape, nullptr));
    EXPECT_EQ(OffsetRgn(nullptr, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    for (HRGN r : {shape, indirect, empty_a, empty_b}) DeleteObject(r);
}

} // namespace
} // namespace vuro::gdi::test
