// The DC's mix mode (SetROP2) as every pen and brush drawing call applies it, and the calls that
// ignore it.
#include "canvas.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vuro::gdi::test {
namespace {

// Pen or brush colour 0x0C0C0C against 0x0A0A0A: the low nibble of each channel is the mode's
// table (mode - 1).
constexpr COLORREF pen_bits = 0x0C0C0C;
constexpr COLORREF there = 0x0A0A0A;

// The high nibble of both is 0, so it is the table's bit 0 in all four bits.
COLORREF expected(int mode) {
    const auto table = static_cast<COLORREF>(mode - 1);
    return ((table & 1 ? 0xF0 : 0x00) | table) * 0x010101;
}

TEST(mix_modes, apply_to_lines_figures_pixels_and_fills) {
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        canvas c(12, 12, there);
        // A wall around row 10 for the flood fill, in a colour of its own.
        HBRUSH wall = CreateSolidBrush(0x000001);
        const RECT around{0, 9, 12, 12};
        FrameRect(c.dc(), &around, wall);
        DeleteObject(wall);
        HPEN pen = CreatePen(PS_SOLID, 1, pen_bits);
        HBRUSH brush = CreateSolidBrush(pen_bits);
        HGDIOBJ old_pen = SelectObject(c.dc(), pen);
        HGDIOBJ old_brush = SelectObject(c.dc(), brush);
        EXPECT_EQ(SetROP2(c.dc(), mode), R2_COPYPEN);
        MoveToEx(c.dc(), 0, 0, nullptr);
        LineTo(c.dc(), 4, 0);
        Rectangle(c.dc(), 0, 2, 4, 6); // frame and one 2 x 2 inside
        Ellipse(c.dc(), 6, 0, 12, 6);
        SetPixelV(c.dc(), 0, 8, pen_bits);
        const COLORREF set = SetPixel(c.dc(), 1, 8, pen_bits);
        EXPECT_TRUE(ExtFloodFill(c.dc(), 6, 10, there, FLOODFILLSURFACE));
        const COLORREF want = expected(mode);
        EXPECT_EQ(c.at(2, 0), want) << "line, mode " << mode;
        EXPECT_EQ(c.at(4, 0), there) << "line end, mode " << mode;
        EXPECT_EQ(c.at(0, 3), want) << "frame, mode " << mode;
        EXPECT_EQ(c.at(1, 3), want) << "inside, mode " << mode;
        EXPECT_EQ(c.at(9, 3), want) << "ellipse inside, mode " << mode;
        EXPECT_EQ(c.at(0, 8), want) << "SetPixelV, mode " << mode;
        EXPECT_EQ(c.at(1, 8), want) << "SetPixel, mode " << mode;
        EXPECT_EQ(set, pen_bits) << "SetPixel answers the colour asked for, mode " << mode;
        EXPECT_EQ(c.at(1, 10), want) << "flood fill, mode " << mode;
        EXPECT_EQ(c.at(0, 10), 0x000001u) << "flood fill, mode " << mode;
        SelectObject(c.dc(), old_pen);
        SelectObject(c.dc(), old_brush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// FillRect and FrameRect store the brush whatever the mode; InvertRect inverts whatever it is.
TEST(mix_modes, are_ignored_by_the_rectangle_calls_of_user) {
    canvas c(8, 8, there);
    SetROP2(c.dc(), R2_BLACK);
    HBRUSH brush = CreateSolidBrush(pen_bits);
    const RECT fill{0, 0, 2, 2}, frame{2, 0, 6, 4}, invert{0, 6, 8, 8};
    EXPECT_TRUE(FillRect(c.dc(), &fill, brush));
    EXPECT_TRUE(FrameRect(c.dc(), &frame, brush));
    EXPECT_TRUE(InvertRect(c.dc(), &invert));
    EXPECT_EQ(c.at(1, 1), pen_bits);
    EXPECT_EQ(c.at(2, 0), pen_bits);
    EXPECT_EQ(c.at(5, 3), pen_bits);
    EXPECT_EQ(c.at(3, 1), there); // inside the frame
    EXPECT_EQ(c.at(7, 7), 0xF5F5F5u);
    EXPECT_EQ(c.at(7, 5), there);
    DeleteObject(brush);
}

// Rubber banding: the same xor rectangle drawn twice leaves the picture as it was.
TEST(mix_modes, an_xor_figure_drawn_twice_leaves_no_trace) {
    canvas c(40, 30, 0x336699);
    Rectangle(c.dc(), 3, 3, 20, 20);
    Ellipse(c.dc(), 10, 5, 38, 28);
    const std::uint64_t before = c.hash();
    SetROP2(c.dc(), R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, 0xFFFFFF);
    HGDIOBJ old = SelectObject(c.dc(), pen);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(c.dc(), 1, 2, 30, 25);
    EXPECT_NE(c.hash(), before);
    Rectangle(c.dc(), 1, 2, 30, 25);
    EXPECT_EQ(c.hash(), before);
    SelectObject(c.dc(), old);
    DeleteObject(pen);
}

TEST(mix_modes, set_rop2_refuses_modes_outside_1_to_16) {
    canvas c(2, 2);
    for (int mode : {0, 17, -1}) {
        SetLastError(0);
        EXPECT_EQ(SetROP2(c.dc(), mode), 0) << mode;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << mode;
    }
    EXPECT_EQ(GetROP2(c.dc()), R2_COPYPEN);
    EXPECT_EQ(SetROP2(c.dc(), R2_NOT), R2_COPYPEN);
    EXPECT_EQ(GetROP2(c.dc()), R2_NOT);
    SetLastError(0);
    EXPECT_EQ(SetROP2(nullptr, R2_NOT), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetROP2(nullptr), 0);
}

} // namespace
} // namespace vuro::gdi::test
