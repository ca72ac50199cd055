// GradientFill on a 16 x 12 bitmap: the rows are those the same calls give under Wine, each pixel
// written as rrggbb.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using vuro::gdi::test::canvas;

// Shows as 102030 in the rows below, so unpainted pixels stand out from shaded ones.
constexpr COLORREF background = RGB(0x10, 0x20, 0x30);

// Writes the first count pixels of row y, each with a space in front. Because of that leading
// space, expected rows can be joined end to end with +.
std::string row_of(const canvas& c, int y, int count) {
    std::string row;
    for (int x = 0; x < count; ++x) {
        const COLORREF p = c.at(x, y);
        // A space, six hex digits and the terminator fill the eight bytes exactly; each channel is
        // a byte, so it never needs a third digit.
        char text[8];
        std::snprintf(text, sizeof text, " %02x%02x%02x", GetRValue(p), GetGValue(p), GetBValue(p));
        row += text;
    }
    return row;
}

// Two corners and a third for triangles: red rising, green level, blue falling left to right.
TRIVERTEX corners[3] = {{0, 0, 0x0000, 0x8000, 0xff00, 0},
                        {10, 2, 0xff00, 0x8000, 0x0000, 0},
                        {3, 9, 0x1234, 0xffff, 0x00ff, 0}};

// Ten shaded pixels, then two of background. Red at x is 0xff00 * x / 10 cut to its top byte: x =
// 1 gives 0x1980, shown as 19, and x = 5 gives 0x7f80, shown as 7f.
const std::string across =
    " 0080ff 1980e5 3380cc 4c80b2 668099 7f807f 998066 b2804c cc8033 e58019 102030 102030";
const std::string untouched =
    " 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030";

TEST(gradient_fill, shades_rectangles_across_and_down) {
    canvas c(16, 12, background);
    // The members are indices into the vertex array, not coordinates. Vertices 0 and 1 span
    // columns 0 to 9 and rows 0 to 1, as the lower right corner is exclusive.
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(GradientFill(c.dc(), corners, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(row_of(c, 0, 12), across);
    EXPECT_EQ(row_of(c, 1, 12), across);
    EXPECT_EQ(row_of(c, 2, 12), untouched);

    canvas down(16, 12, background);
    // The same mesh shaded downwards is only two rows high, so row 1 is already halfway: 0xff00 /
    // 2 = 0x7f80, shown as 7f.
    EXPECT_TRUE(GradientFill(down.dc(), corners, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(row_of(down, 0, 2), " 0080ff 0080ff");
    EXPECT_EQ(row_of(down, 1, 2), " 7f807f 7f807f");
    EXPECT_EQ(row_of(down, 2, 2), " 102030 102030");

    // The corners in either order, in the mesh or in place: the left one's colour starts.
    canvas swapped(16, 12, background);
    GRADIENT_RECT reversed{1, 0};
    EXPECT_TRUE(GradientFill(swapped.dc(), corners, 2, &reversed, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(row_of(swapped, 0, 12), across);
    // Here the vertices themselves are crossed: the first is the top right corner and the second
    // the bottom left. Each colour stays with its own x, so blue still starts at the left.
    TRIVERTEX crossed[2] = {{10, 0, 0xff00, 0, 0, 0}, {0, 2, 0, 0, 0xff00, 0}};
    canvas mirrored(16, 12, background);
    EXPECT_TRUE(GradientFill(mirrored.dc(), crossed, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(
        row_of(mirrored, 1, 12),
        " 0000ff 1900e5 3300cc 4c00b2 660099 7f007f 990066 b2004c cc0033 e50019 102030 102030");
}

TEST(gradient_fill, rounds_each_step_down_from_the_exact_mean) {
    canvas wide(256, 1, background);
    // 0xffff * x / 256 falls just short of 256 * x: x = 1 gives 0x00ff and x = 2 gives 0x01ff, so
    // from x = 1 on the top byte is x - 1.
    TRIVERTEX grey[2] = {{0, 0, 0, 0, 0, 0}, {256, 1, 0xffff, 0xffff, 0xffff, 0}};
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(GradientFill(wide.dc(), grey, 2, &r, 1, GRADIENT_FILL_RECT_H));
    // Under Wine: 00 00 01 02 ... fe, the step x giving 0xffff * x / 256, its top byte.
    for (int x = 0; x < 256; ++x) ASSERT_EQ(GetRValue(wide.at(x, 0)), x == 0 ? 0 : x - 1) << x;
    canvas seven(8, 1, background);
    // Seven steps divide none of the channels evenly. At x = 1 red is 0xffff / 7 = 0x2492, green
    // 0x1000 / 7 = 0x0249 and blue 0x8080 / 7 = 0x125b, which gives 240212. The eighth pixel is
    // beyond the edge.
    TRIVERTEX odd[2] = {{0, 0, 0, 0, 0, 0}, {7, 1, 0xffff, 0x1000, 0x8080, 0}};
    EXPECT_TRUE(GradientFill(seven.dc(), odd, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(row_of(seven, 0, 8), " 000000 240212 490424 6d0637 920949 b60b5b db0d6e 102030");
}

TEST(gradient_fill, shades_a_triangle_between_its_corners) {
    canvas c(16, 12, background);
    GRADIENT_TRIANGLE t{0, 1, 2};
    // Each pixel mixes the corner colours by weight. At (3,8) the weights are 7, 3 and 74 out of
    // 84, so red is (0xff00 * 3 + 0x1234 * 74) / 84 = 0x1924, shown as 19.
    EXPECT_TRUE(GradientFill(c.dc(), corners, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    const char* rows[] = {
        " 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030",
        " 102030 138cd4 2e89bf 4986aa 648394 102030 102030 102030 102030 102030 102030 102030",
        " 102030 0d9bbf 2798aa 429594 5d927f 788f6a 938c55 ae893f c9862a e48315 102030 102030",
        " 102030 06aaaa 20a795 3ba47f 56a16a 719e55 8c9b3f a7982a c29515 102030 102030 102030",
        " 102030 102030 1ab67f 34b36a 4fb055 6aad40 85aa2a a0a715 102030 102030 102030 102030",
        " 102030 102030 13c66a 2dc355 48bf40 63bc2a 7eb915 102030 102030 102030 102030 102030",
        " 102030 102030 0cd555 27d240 41cf2b 5ccc15 102030 102030 102030 102030 102030 102030",
        " 102030 102030 102030 20e12b 3ade15 102030 102030 102030 102030 102030 102030 102030",
        " 102030 102030 102030 19f016 102030 102030 102030 102030 102030 102030 102030 102030",
        " 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030 102030",
    };
    // Rows 0 and 9 are included although they stay background: they hold the top and bottom
    // corners, and none of the three corner pixels is painted.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(row_of(c, y, 12), rows[y]) << "row " << y;
}

TEST(gradient_fill, follows_the_mapping_and_the_clip) {
    canvas moved(16, 12, background);
    // The rectangle moves to columns 2 to 11 and rows 3 to 4, so rows 2 and 5 are the untouched
    // neighbours on either side.
    SetViewportOrgEx(moved.dc(), 2, 3, nullptr);
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(GradientFill(moved.dc(), corners, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(row_of(moved, 2, 14), " 102030 102030" + untouched);
    EXPECT_EQ(row_of(moved, 3, 14), " 102030 102030" + across);
    EXPECT_EQ(row_of(moved, 5, 14), " 102030 102030" + untouched);
    canvas clipped(16, 12, background);
    // Only columns 2 to 4 of row 0 remain. The shading still runs from the rectangle's own edge,
    // so column 2 holds 3380cc as it does without a clip.
    IntersectClipRect(clipped.dc(), 2, 0, 5, 1);
    EXPECT_TRUE(GradientFill(clipped.dc(), corners, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(
        row_of(clipped, 0, 12),
        " 102030 102030 3380cc 4c80b2 668099 102030 102030 102030 102030 102030 102030 102030");
    EXPECT_EQ(row_of(clipped, 1, 12), untouched);
}

TEST(gradient_fill, refuses_what_it_cannot_draw_and_draws_nothing_then) {
    canvas c(16, 12, background);
    GRADIENT_RECT r{0, 1}, beyond{0, 5};
    GRADIENT_TRIANGLE t{0, 1, 2};
    // Index 5 lies past the two vertices passed.
    EXPECT_FALSE(GradientFill(c.dc(), corners, 2, &beyond, 1, GRADIENT_FILL_RECT_H));
    EXPECT_FALSE(GradientFill(c.dc(), corners, 2, &r, 1, 7));
    EXPECT_FALSE(GradientFill(c.dc(), nullptr, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_FALSE(GradientFill(c.dc(), corners, 2, nullptr, 1, GRADIENT_FILL_RECT_H));
    EXPECT_FALSE(GradientFill(c.dc(), corners, 2, &r, 0, GRADIENT_FILL_RECT_H));
    // With a count of 1 the mesh's index 1 is out of range, even though the array behind it is
    // longer.
    EXPECT_FALSE(GradientFill(c.dc(), corners, 1, &r, 1, GRADIENT_FILL_RECT_H));
    // The triangle names vertex 2 but the call declares two vertices; the count decides, not the
    // real array.
    EXPECT_FALSE(GradientFill(c.dc(), corners, 2, &t, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_FALSE(GradientFill(reinterpret_cast<HDC>(0x1234), corners, 2, &r, 1, 0));
    EXPECT_EQ(c.count(background), 16 * 12);
    // Corners far out of range shade only what the bitmap shows, in bounded time.
    TRIVERTEX huge[3] = {{-2000000000, -2000000000, 0, 0, 0, 0},
                         {2000000000, -2000000000, 0xffff, 0, 0, 0},
                         {0, 2000000000, 0, 0, 0xffff, 0}};
    EXPECT_TRUE(GradientFill(c.dc(), huge, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    // The bitmap lies wholly inside this triangle, so no pixel may keep the background.
    EXPECT_EQ(c.count(background), 0);
    // Vertices 0 and 1 share the same y, so this rectangle has no height: there is nothing to
    // paint, yet the call succeeds.
    EXPECT_TRUE(GradientFill(c.dc(), huge, 3, &r, 1, GRADIENT_FILL_RECT_V));
}

} // namespace
