// Brushes, mix modes, region painting and saved states given handles of the wrong kind, deleted
// ones and extreme numbers: the failure value, never a crash, and a DC that still draws.
#include "canvas.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

namespace vuro::gdi::test {
namespace {

TEST(brush_and_region_calls, refuse_handles_of_the_wrong_kind_or_deleted_ones) {
    canvas c(8, 8);
    HDC dc = c.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HBRUSH brush = CreateSolidBrush(0xFF);
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    HRGN dead = CreateRectRgn(0, 0, 2, 2);
    // The dead handle is used before the test makes another create call, so no new object of this
    // test can have taken over its value.
    DeleteObject(dead);
    // HGDIOBJ is a plain void pointer, so going through it lets a handle of one kind pass the
    // compiler as another.
    const auto as_rgn = [](HGDIOBJ h) { return static_cast<HRGN>(h); };
    const auto as_brush = [](HGDIOBJ h) { return static_cast<HBRUSH>(h); };
    const auto as_dc = [](HGDIOBJ h) { return static_cast<HDC>(h); };
    const RECT r{0, 0, 4, 4};
    // Each of these calls gets just one bad handle and otherwise valid arguments, so a failure can
    // only come from that handle.
    EXPECT_FALSE(FillRgn(dc, as_rgn(pen), brush));
    EXPECT_FALSE(FillRgn(dc, dead, brush));
    EXPECT_FALSE(FillRgn(dc, region, as_brush(pen)));
    EXPECT_FALSE(FrameRgn(dc, region, as_brush(region), 1, 1));
    EXPECT_FALSE(PaintRgn(dc, as_rgn(brush)));
    EXPECT_FALSE(InvertRgn(dc, as_rgn(dc)));
    EXPECT_FALSE(FillRgn(as_dc(region), region, brush));
    // ERROR is 0 and differs from NULLREGION, which is 1: a refused call is not the same as an
    // empty result.
    EXPECT_EQ(OffsetRgn(as_rgn(brush), 1, 1), ERROR);
    EXPECT_FALSE(EqualRgn(region, as_rgn(pen)));
    EXPECT_FALSE(PtInRegion(dead, 0, 0));
    EXPECT_FALSE(RectInRegion(as_rgn(pen), &r));
    EXPECT_FALSE(FrameRect(dc, &r, as_brush(pen)));
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(pen)), nullptr);
    // For BS_PATTERN the lbHatch field carries the bitmap's handle, so this is the pen passed as a
    // bitmap by the other route.
    const LOGBRUSH from_pen{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pen)};
    EXPECT_EQ(CreateBrushIndirect(&from_pen), nullptr);
    const LOGBRUSH unknown{99, 0, 0};
    EXPECT_EQ(CreateBrushIndirect(&unknown), nullptr);
    for (HDC wrong : {as_dc(pen), as_dc(region), static_cast<HDC>(nullptr)}) {
        EXPECT_EQ(SaveDC(wrong), 0);
        EXPECT_FALSE(RestoreDC(wrong, 1));
        EXPECT_EQ(SetROP2(wrong, R2_NOT), 0);
        EXPECT_FALSE(SetBrushOrgEx(wrong, 1, 1, nullptr));
        // Failure is CLR_INVALID here because 0 is a valid colour, black.
        EXPECT_EQ(SetDCBrushColor(wrong, 0), CLR_INVALID);
        EXPECT_FALSE(InvertRect(wrong, &r));
    }
    DeleteObject(region);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST(brush_and_region_calls, take_extreme_numbers_and_still_draw) {
    canvas c(8, 8);
    HDC dc = c.dc();
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, 0xFFFFFF);
    HRGN region = CreateRectRgn(0, 0, 8, 8);
    for (const int n : {INT_MIN, INT_MIN + 1, -1, INT_MAX}) {
        // Negating INT_MIN overflows int, which is undefined, so INT_MAX stands in for it.
        EXPECT_TRUE(SetBrushOrgEx(dc, n, n == INT_MIN ? INT_MAX : -n, nullptr)) << n;
        const RECT r{0, 0, 8, 8};
        EXPECT_TRUE(FillRect(dc, &r, hatch)) << n;
        EXPECT_TRUE(FrameRgn(dc, region, hatch, n, n)) << n;
        // For INT_MIN the width is 2^32 - 1, more than an int holds; for INT_MAX the rectangle is
        // empty. The two calls below only have to return, so their results are not checked.
        const RECT huge{n, n, INT_MAX, INT_MAX};
        FillRect(dc, &huge, hatch);
        InvertRect(dc, &huge);
    }
    EXPECT_NE(OffsetRgn(region, INT_MAX, INT_MAX), ERROR);
    EXPECT_NE(OffsetRgn(region, INT_MIN, INT_MIN), ERROR);
    // SaveDC returns the new depth, counting from 1. ASSERT ends the test at the first wrong one
    // instead of reporting up to a thousand.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(SaveDC(dc), i + 1);
    // A positive number names a saved level, so 1 drops all 1000 at once. Nothing is left on the
    // stack for the two calls that follow.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, INT_MIN));
    EXPECT_FALSE(RestoreDC(dc, INT_MAX));
    // The DC still draws.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // The three bytes of the colour differ, so swapped channels would show too.
    SetPixelV(dc, 1, 1, 0x123456);
    EXPECT_EQ(c.at(1, 1), 0x123456u);
    DeleteObject(region);
    DeleteObject(hatch);
}

} // namespace
} // namespace vuro::gdi::test
