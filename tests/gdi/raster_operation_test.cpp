// Ternary raster operations in blits: the code's truth table over brush, source and destination,
// and brushes with patterns.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using vuro::gdi::test::canvas;
using vuro::gdi::test::rows;

// With brush bits 11110000, source 11001100 and destination 10101010 in every channel, an
// operation's result is its own index: so it was measured under Wine for all 256 of them.
TEST(raster_operations, every_index_is_its_truth_table) {
    canvas source(2, 1, RGB(0xCC, 0xCC, 0xCC)), destination(2, 1);
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    HGDIOBJ old = SelectObject(destination.dc(), brush);
    for (unsigned index = 0; index < 256; ++index) {
        destination.fill(RGB(0xAA, 0xAA, 0xAA));
        // The low word and the top byte of the code play no part.
        const DWORD code = index << 16 | (index % 2 ? 0xFF000049u : 0u);
        ASSERT_TRUE(BitBlt(destination.dc(), 0, 0, 2, 1, source.dc(), 0, 0, code)) << index;
        EXPECT_EQ(destination.at(1, 0), RGB(index, index, index)) << "index " << index;
        const bool uses_source = ((index >> 2) ^ index) & 0x33;
        destination.fill(RGB(0xAA, 0xAA, 0xAA));
        EXPECT_EQ(PatBlt(destination.dc(), 0, 0, 2, 1, code) != FALSE, !uses_source) << index;
        // Without a source an operation that ignores it gives the same result.
        if (!uses_source) {
            EXPECT_EQ(destination.at(0, 0), RGB(index, index, index)) << index;
        }
    }
    SelectObject(destination.dc(), old);
    DeleteObject(brush);
}

TEST(raster_operations, hatched_brushes_leave_their_background_in_transparent_mode) {
    canvas c(10, 2);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), hatch);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetBrushOrgEx(c.dc(), 1, 0, nullptr);
    const auto drawn = [&] {
        std::string s;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 10; ++x) {
                const COLORREF p = c.at(x, y);
                s += p == 0 ? '.' : p == RGB(255, 0, 0) ? '#' : p == RGB(0, 0, 255) ? 'b' : '?';
            }
            s += '\n';
        }
        return s;
    };
    // Measured under Wine: the cross's vertical line at the origin's x + 4.
    SetBkMode(c.dc(), TRANSPARENT);
    PatBlt(c.dc(), 0, 0, 9, 2, PATCOPY);
    EXPECT_EQ(drawn(), rows({".....#....", ".....#...."}));
    c.fill(0);
    SetBkMode(c.dc(), OPAQUE);
    PatBlt(c.dc(), 0, 0, 9, 2, PATCOPY);
    EXPECT_EQ(drawn(), rows({"bbbbb#bbb.", "bbbbb#bbb."}));
    // PATINVERT twice gives back what was there.
    PatBlt(c.dc(), 0, 0, 9, 2, PATINVERT);
    EXPECT_EQ(c.count(0), 20);
    SelectObject(c.dc(), old);
    DeleteObject(hatch);
}

TEST(raster_operations, pattern_brushes_tile_through_blits) {
    // A 2 x 2 monochrome checkerboard: 0 bits take the text colour, 1 bits the background.
    const BYTE checker[4] = {0x40, 0, 0x80, 0}; // rows of 16 bits, the leftmost pixel first
    HBITMAP bits = CreateBitmap(2, 2, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(bits);
    canvas source(4, 2, RGB(0, 255, 0)), c(4, 2);
    HGDIOBJ old = SelectObject(c.dc(), brush);
    SetTextColor(c.dc(), RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(255, 255, 255));
    // MERGECOPY is brush AND source: the white cells keep the green, the red ones go black.
    ASSERT_TRUE(BitBlt(c.dc(), 0, 0, 4, 2, source.dc(), 0, 0, MERGECOPY));
    EXPECT_EQ(c.mask(0, 0, 4, 2, RGB(0, 255, 0)), rows({".#.#", "#.#."}));
    SelectObject(c.dc(), old);
    DeleteObject(brush);
    DeleteObject(bits);
}

// Measured under Wine: the foreground operation where the mask is white, the background one where
// it is black, the mask repeated past its width; no mask is a BitBlt with the foreground one.
TEST(raster_operations, mask_blt_chooses_the_operation_by_the_mask) {
    canvas source(8, 1), c(8, 1);
    for (int x = 0; x < 8; ++x) SetPixel(source.dc(), x, 0, RGB(0x10 + x, 0, 0));
    const BYTE bits[2] = {0xA5, 0}; // 1 0 1 0 0 1 0 1
    HBITMAP mask = CreateBitmap(8, 1, 1, 1, bits);
    const COLORREF kept = RGB(1, 2, 3);
    struct masked {
        int x, width;
        HBITMAP mask;
        int x_mask;
        DWORD rop;
        const char* expected; // s: the source's pixel drawn there, k: kept, 0: black
    };
    const masked cases[] = {
        {0, 8, mask, 0, MAKEROP4(SRCCOPY, 0x00AA0029), "skskksks"},
        {0, 8, mask, 2, MAKEROP4(SRCCOPY, BLACKNESS), "s00s0ss0"},
        {0, 8, nullptr, 0, MAKEROP4(SRCCOPY, BLACKNESS), "ssssssss"},
        {8, -8, mask, 0, MAKEROP4(SRCCOPY, BLACKNESS), "kkkkkkkk"},
        // Begun left of the surface, the mask's origin near the top of int.
        {-2, 8, mask, INT_MAX - 1, MAKEROP4(SRCCOPY, BLACKNESS), "s0s00skk"},
    };
    for (const auto& m : cases) {
        c.fill(kept);
        EXPECT_TRUE(
            MaskBlt(c.dc(), m.x, 0, m.width, 1, source.dc(), 0, 0, m.mask, m.x_mask, 0, m.rop));
        std::string drawn;
        for (int x = 0; x < 8; ++x) {
            const COLORREF p = c.at(x, 0);
            drawn += p == kept ? 'k' : p == 0 ? '0' : p == RGB(0x10 + x - m.x, 0, 0) ? 's' : '?';
        }
        EXPECT_EQ(drawn, m.expected) << m.x_mask << " " << std::hex << m.rop;
    }
    EXPECT_FALSE(MaskBlt(c.dc(), 0, 0, 8, 1, source.dc(), 0, 0, reinterpret_cast<HBITMAP>(c.dc()),
                         0, 0, SRCCOPY))
        << "a mask that is not a bitmap";
    DeleteObject(mask);
}

} // namespace
