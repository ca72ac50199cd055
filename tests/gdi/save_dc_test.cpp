// SaveDC and RestoreDC: levels, relative levels, failures, and the whole state coming back
// (measured under Wine: every attribute, the clip, the bitmap; an object deleted meanwhile
// comes back as the default).
#include "canvas.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vuro::gdi::test {
namespace {

TEST(save_dc, numbers_levels_and_restores_absolute_and_relative_ones) {
    canvas c(4, 4);
    HDC dc = c.dc();
    EXPECT_EQ(SaveDC(dc), 1);
    SetROP2(dc, R2_XORPEN);
    EXPECT_EQ(SaveDC(dc), 2);
    SetROP2(dc, R2_NOT);
    EXPECT_EQ(SaveDC(dc), 3);
    SetROP2(dc, R2_BLACK);
    EXPECT_TRUE(RestoreDC(dc, -2)); // level 2 at depth 3
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(SaveDC(dc), 2);
    for (const int level : {0, 5, -5}) EXPECT_FALSE(RestoreDC(dc, level)) << level;
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, -1));
    SetLastError(0);
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(RestoreDC(nullptr, 1));
}

TEST(save_dc, brings_back_the_whole_state) {
    canvas c(8, 8);
    HDC dc = c.dc();
    HBITMAP first = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    SetBrushOrgEx(dc, 1, 2, nullptr);
    MoveToEx(dc, 3, 4, nullptr);
    SetBkColor(dc, 0x123456);
    SetMapMode(dc, MM_LOMETRIC);
    HRGN clip = CreateRectRgn(0, 0, 5, 5);
    SelectClipRgn(dc, clip);
    SetDCBrushColor(dc, 0x111111);
    HPEN pen = CreatePen(PS_SOLID, 1, 0xFF);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    const int level = SaveDC(dc);

    SetBrushOrgEx(dc, 5, 6, nullptr);
    MoveToEx(dc, 7, 8, nullptr);
    SetBkColor(dc, 0x654321);
    SetMapMode(dc, MM_TEXT);
    SelectClipRgn(dc, nullptr);
    SetDCBrushColor(dc, 0x222222);
    SelectObject(dc, old_pen);
    HBITMAP second = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(dc, second);
    ASSERT_TRUE(RestoreDC(dc, level));

    POINT origin{}, position{};
    GetBrushOrgEx(dc, &origin);
    GetCurrentPositionEx(dc, &position);
    RECT box{};
    EXPECT_EQ(origin.x, 1);
    EXPECT_EQ(origin.y, 2);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 4);
    EXPECT_EQ(GetBkColor(dc), 0x123456u);
    EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(GetDCBrushColor(dc), 0x111111u);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), first);
    // The second bitmap is free again, and the pen is held by the DC once more.
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(dc, old_pen);
    EXPECT_TRUE(DeleteObject(pen));
    DeleteObject(clip);
}

TEST(save_dc, an_object_deleted_while_saved_comes_back_as_the_default) {
    canvas c(4, 4);
    HDC dc = c.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, 0xFF);
    HGDIOBJ old = SelectObject(dc, pen);
    const int level = SaveDC(dc);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen)); // a saved state does not hold it
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 0, nullptr);
    EXPECT_TRUE(LineTo(dc, 3, 0));
}

} // namespace
} // namespace vuro::gdi::test
