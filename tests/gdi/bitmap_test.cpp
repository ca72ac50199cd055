/*
 * Checks how GDI bitmaps get their format and first pixels, and what BitBlt and PatBlt then do
 * with them: clipping, overlap, raster operations, conversion to and from monochrome, scaling and
 * bad arguments. Each test draws through the DC of a small canvas or of a memory DC it sets up
 * itself, then reads the pixels back one by one, as a mask or as a count of one colour. Steps
 * within a test often build on the pixels and DC state that earlier ones left, so their order
 * matters. A bitmap made here is deleted only once no DC holds it, since GDI does not delete a
 * bitmap that is still selected.
 */
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using vuro::gdi::test::canvas;
using vuro::gdi::test::rows;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// If GetObjectA fails, info stays zeroed and the result is 0, which matches neither depth the
// tests expect.
int bits_per_pixel(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return info.bmBitsPixel;
}

TEST(bitmaps, compatible_bitmaps_take_the_format_of_the_dcs_bitmap) {
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(fresh, 10, 5);
    EXPECT_EQ(bits_per_pixel(mono), 1) << "a fresh memory DC holds a monochrome bitmap";
    canvas colour(2, 2);
    HBITMAP screen_format = CreateCompatibleBitmap(colour.dc(), 10, 5);
    EXPECT_EQ(bits_per_pixel(screen_format), 32);
    // Without a size: the stock 1 x 1 monochrome bitmap, which deleting does not remove.
    HBITMAP none = CreateCompatibleBitmap(colour.dc(), 0, 5);
    // Nothing has been selected into fresh, so it still holds the stock bitmap and gives the
    // handle to compare with.
    EXPECT_EQ(none, GetCurrentObject(fresh, OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(none));
    EXPECT_EQ(GetObjectType(none), DWORD{OBJ_BITMAP});
    EXPECT_EQ(CreateCompatibleBitmap(colour.dc(), -1, 5), nullptr);
    // The byte count of such a bitmap is far beyond int, so creation has to fail, not wrap round
    // to a small size.
    EXPECT_EQ(CreateCompatibleBitmap(colour.dc(), INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    DeleteObject(mono);
    DeleteObject(screen_format);
    DeleteDC(fresh);
}

TEST(bitmaps, create_bitmap_loads_initial_bits) {
    // 32-bpp pixels are 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so 0x00FF0000 reads back as
    // RGB(255, 0, 0).
    const DWORD colour_bits[] = {0x00FF0000, 0x0000FF00, 0xFF0000FF, 0x00000000};
    HBITMAP colour = CreateBitmap(2, 2, 1, 32, colour_bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, colour);
    EXPECT_EQ(GetPixel(dc, 0, 0), red);
    EXPECT_EQ(GetPixel(dc, 1, 0), green);
    EXPECT_EQ(GetPixel(dc, 0, 1), blue) << "the unused top byte is dropped";
    // One bit per pixel, rows padded to 16 bits: 1 is white.
    const BYTE mono_bits[] = {0xA0, 0x00, 0x40, 0x00};
    // The leftmost pixel is the highest bit: 0xA0 is 1010 0000, so row 0 is white, black, white;
    // 0x40 is 0100 0000, so only the middle pixel of row 1 is white. The second byte of each pair
    // is padding.
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, mono_bits);
    SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), white);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0u);
    EXPECT_EQ(GetPixel(dc, 2, 0), white);
    EXPECT_EQ(GetPixel(dc, 1, 1), white);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(colour);
    DeleteObject(mono);
}

TEST(bit_blt, copies_only_where_the_source_bitmap_has_pixels) {
    canvas source(4, 4, red);
    canvas target(12, 12);
    // Target column x takes source column x - 2 and row y takes row y + 1, so source columns 0..3
    // land on 2..5 and source rows 1..3 on 0..2: 4 x 3 = 12 pixels.
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 8, 8, source.dc(), -2, 1, SRCCOPY));
    EXPECT_EQ(target.mask(0, 0, 8, 5, red),
              rows({"..####..", "..####..", "..####..", "........", "........"}));
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 8, 8, source.dc(), 100, 100, SRCCOPY));
    EXPECT_EQ(target.count(red), 12);
    // Offsets on both sides, and the destination's clip.
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    // The clip ends at 10, so of the 4 x 4 block drawn at (8, 8) only columns and rows 8 and 9
    // remain: 4 pixels.
    SelectClipRgn(target.dc(), region);
    target.fill(0);
    EXPECT_TRUE(BitBlt(target.dc(), 8, 8, 4, 4, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.count(red), 4);
    DeleteObject(region);
}

TEST(bit_blt, copies_within_one_bitmap_as_through_a_buffer) {
    canvas c(8, 1);
    // Each pixel stores its own column in red, so a copied pixel tells where it came from.
    for (int x = 0; x < 8; ++x) SetPixel(c.dc(), x, 0, RGB(x, 0, 0));
    // Source 0..4 and destination 2..6 overlap. Copying in place from the left would give column 4
    // the 0 just written to column 2, instead of that column's own 2.
    EXPECT_TRUE(BitBlt(c.dc(), 2, 0, 5, 1, c.dc(), 0, 0, SRCCOPY));
    for (int x = 2; x < 7; ++x) EXPECT_EQ(GetRValue(c.at(x, 0)), x - 2);
    // Now the copy goes left. Columns 2 and 3 hold 0 and 1 after the first copy; inverted they
    // become 255 and 254 in columns 0 and 1.
    EXPECT_TRUE(BitBlt(c.dc(), 0, 0, 6, 1, c.dc(), 2, 0, NOTSRCCOPY));
    EXPECT_EQ(c.at(0, 0), white);
    EXPECT_EQ(c.at(1, 0), RGB(254, 255, 255));
}

TEST(bit_blt, fills_with_blackness_whiteness_and_the_brush) {
    canvas c(6, 2, red);
    EXPECT_TRUE(BitBlt(c.dc(), 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_TRUE(BitBlt(c.dc(), 2, 0, 2, 2, nullptr, 0, 0, WHITENESS));
    HBRUSH brush = CreateSolidBrush(blue);
    SelectObject(c.dc(), brush);
    EXPECT_TRUE(BitBlt(c.dc(), 4, 0, 1, 2, nullptr, 0, 0, PATCOPY));
    // PATINVERT XORs the brush into what is there, and only in row 0, so (5, 1) keeps its red.
    EXPECT_TRUE(PatBlt(c.dc(), 5, 0, 1, 1, PATINVERT));
    EXPECT_EQ(c.at(0, 1), 0u);
    EXPECT_EQ(c.at(3, 1), white);
    EXPECT_EQ(c.at(4, 0), blue);
    EXPECT_EQ(c.at(5, 0), red ^ blue);
    EXPECT_EQ(c.at(5, 1), red);
    // Source operations need a source; pattern operations with the null brush change nothing.
    EXPECT_FALSE(BitBlt(c.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 2, 2, SRCCOPY));
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 6, 2, PATCOPY));
    EXPECT_EQ(c.at(4, 0), blue);
    DeleteObject(brush);
}

TEST(bit_blt, converts_between_colour_and_monochrome) {
    canvas colour(6, 2);
    SetPixel(colour.dc(), 1, 0, white);
    SetPixel(colour.dc(), 2, 0, red);
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mono, 6, 1);
    SelectObject(mono, bitmap);
    // Colour to monochrome: the source's background colour becomes white, all else black.
    SetBkColor(colour.dc(), red);
    BitBlt(mono, 0, 0, 6, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 2, 0), white);
    EXPECT_EQ(GetPixel(mono, 1, 0), 0u);
    // Monochrome to colour: 0 takes the destination's text colour, 1 its background colour.
    SetTextColor(colour.dc(), green);
    SetBkColor(colour.dc(), blue);
    // The copy goes to row 1. Column 2 was red, became 1 and comes back blue; column 1 was white,
    // became 0 and comes back green.
    BitBlt(colour.dc(), 0, 1, 6, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.at(2, 1), blue);
    EXPECT_EQ(colour.at(1, 1), green);
    DeleteDC(mono);
    DeleteObject(bitmap);
}

TEST(bit_blt, fails_for_bad_handles_and_stretches_between_differently_scaled_dcs) {
    canvas a(4, 4), b(4, 4, red);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, b.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(
        BitBlt(a.dc(), 0, 0, 2, 2, reinterpret_cast<HDC>(std::intptr_t{12}), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(a.dc(), INT_MAX, INT_MAX, INT_MAX, INT_MAX, b.dc(), INT_MIN, 0, SRCCOPY))
        << "edges beyond int";
    // Here the far edges are INT_MIN + INT_MAX = -1, which fits an int, so the call succeeds
    // although the rectangle lies wholly off the bitmap.
    EXPECT_TRUE(BitBlt(a.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, b.dc(), 0, 0, SRCCOPY))
        << "far away: nothing to copy";
    EXPECT_EQ(a.count(red), 0);
    // Two logical units of b are four of its pixels: they are shrunk into two of a's.
    SetMapMode(b.dc(), MM_ANISOTROPIC);
    // The window extent is still 1 x 1, so a viewport extent of 2 makes one logical unit two
    // pixels.
    SetViewportExtEx(b.dc(), 2, 2, nullptr);
    EXPECT_TRUE(BitBlt(a.dc(), 0, 0, 2, 2, b.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(a.mask(0, 0, 4, 4, red), rows({"##..", "##..", "....", "...."}));
    // A negative width covers the columns from x + width + 1 to x, on both sides: columns 1..3
    // of a take columns -2..0 of b, of which only column 0 is there.
    SetMapMode(b.dc(), MM_TEXT);
    EXPECT_TRUE(BitBlt(a.dc(), 3, 3, -3, 2, b.dc(), 0, 0, SRCCOPY));
    // The 2 x 2 block is left from the stretch above. Of rows 3 and 4 only row 3 exists, so the
    // mirrored copy adds the single pixel (3, 3).
    EXPECT_EQ(a.mask(0, 0, 4, 4, red), rows({"##..", "##..", "....", "...#"}));
}

} // namespace
