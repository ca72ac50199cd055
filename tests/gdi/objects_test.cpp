/*
 * Checks the life of GDI handles: creation, selection into a device context, description through
 * GetObjectA, deletion, and the answers given for handles that are stale, forged or of the wrong
 * kind. A selected object cannot be deleted, so the tests put another object back or delete the DC
 * before they delete their own objects. The live object counts belong to the whole process, so
 * they are compared with a snapshot, and objects left behind would count toward the limit that the
 * last test fills.
 */
#include "canvas.h"
#include "testing/gdi_testing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using vuro::gdi::live_object_counts;
using vuro::gdi::live_objects;

HGDIOBJ forged(std::uintptr_t value) {
    return reinterpret_cast<HGDIOBJ>(value);
}

TEST(gdi_objects, are_counted_by_kind_while_alive) {
    const live_objects before = live_object_counts();
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    HBRUSH brush = CreateSolidBrush(0);
    HFONT font = CreateFontA(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x");
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    live_objects expected = before;
    expected.pens += 1;
    expected.brushes += 1;
    expected.fonts += 1;
    expected.regions += 1;
    expected.dcs += 1;
    expected.bitmaps += 1;
    // Comparing the whole structure also catches an object counted under the wrong kind.
    EXPECT_EQ(live_object_counts(), expected);

    // The bitmap was made for the DC but not selected into it, so it can be deleted while the DC
    // lives. The DC is left out because DeleteObject refuses one.
    for (HGDIOBJ o :
         {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(region), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(live_object_counts(), before);
}

TEST(gdi_objects, report_their_type_and_refuse_once_deleted) {
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(pen), DWORD{OBJ_PEN});
    EXPECT_EQ(GetObjectType(memory), DWORD{OBJ_MEMDC});
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD{OBJ_BRUSH});
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), DWORD{OBJ_FONT});
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetObjectType(region), DWORD{OBJ_REGION});

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(DeleteObject(pen)) << "a second delete";
    EXPECT_EQ(SelectObject(memory, pen), nullptr);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(GetGraphicsMode(memory), 0);
    DeleteObject(region);
}

TEST(gdi_objects, a_stale_handle_never_reaches_the_object_that_reuses_its_slot) {
    // Many objects come and go; none of the old handles may name any of the new ones.
    std::vector<HBRUSH> stale;
    // 20,000 rounds are twice the limit of live objects, but each brush is deleted before the next
    // is made, so the loop stays clear of the limit.
    for (int i = 0; i < 20000; ++i) {
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(i));
        stale.push_back(b);
        DeleteObject(b);
    }
    HBRUSH live = CreateSolidBrush(0x123456);
    for (HBRUSH b : stale) {
        // Even if the live brush sits in a slot that a stale handle once named, the two handles
        // must differ and the stale one must read as type 0.
        EXPECT_NE(b, live);
        EXPECT_EQ(GetObjectType(b), 0u);
    }
    DeleteObject(live);
}

TEST(gdi_objects, forged_and_wrong_kind_handles_fail_the_win32_way) {
    vuro::gdi::test::canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    // The integer form lets single bits of a valid handle be flipped while the rest still matches
    // a live pen.
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(pen);
    // The same slot under another kind, another generation, and values that are no handle.
    for (HGDIOBJ bad : {forged(value ^ (1u << 16)), forged(value ^ (1u << 20)), forged(1),
                        forged(0xFFFFFFFF), forged(~std::uintptr_t{0}), forged(0x7FFFFFFF)}) {
        EXPECT_EQ(GetObjectType(bad), 0u);
        EXPECT_FALSE(DeleteObject(bad));
        EXPECT_EQ(SelectObject(c.dc(), bad), nullptr);
        EXPECT_EQ(GetBkColor(static_cast<HDC>(bad)), CLR_INVALID);
    }
    // A pen is no DC, a DC is no object to select.
    EXPECT_EQ(GetMapMode(reinterpret_cast<HDC>(pen)), 0);
    EXPECT_EQ(SelectObject(c.dc(), c.dc()), nullptr);
    EXPECT_FALSE(DeleteObject(c.dc()));
    EXPECT_EQ(SelectObject(c.dc(), nullptr), nullptr);
    DeleteObject(pen);
}

TEST(gdi_objects, a_new_dc_holds_the_default_objects) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), int{sizeof info});
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Every memory DC shares the one stock bitmap.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(GetCurrentObject(other, OBJ_BITMAP), bitmap);
    DeleteDC(other);
    DeleteDC(dc);
}

TEST(gdi_objects, select_returns_what_it_replaces) {
    vuro::gdi::test::canvas c(4, 4);
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    // Each call returns the object it pushes out, which is what lets a caller put the old one
    // back. The chain ends with stock objects selected, so the four deletions below succeed.
    EXPECT_EQ(SelectObject(c.dc(), red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.dc(), blue), red);
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(BLACK_PEN)), blue);
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(SelectObject(c.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(NULL_BRUSH)), brush);
    HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "f");
    EXPECT_EQ(SelectObject(c.dc(), font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(c.dc(), GetStockObject(SYSTEM_FONT)), font);
    for (HGDIOBJ o : {HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(brush), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(gdi_objects, selected_objects_are_not_deleted_and_stock_objects_never) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    SelectObject(dc, pen);
    SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(pen), DWORD{OBJ_PEN});

    for (int index : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        // Deleting a stock object reports success but leaves it in place, so callers need not tell
        // stock objects apart.
        EXPECT_TRUE(DeleteObject(GetStockObject(index)));
        EXPECT_NE(GetObjectType(GetStockObject(index)), 0u) << "stock object " << index;
    }
    // DeleteDC lets go of what was selected without deleting it.
    const live_objects before = live_object_counts();
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(live_object_counts().pens, before.pens);
    // With the DC gone nothing holds the pen and the bitmap, so the deletions refused above now
    // succeed.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(gdi_objects, a_bitmap_lives_in_one_memory_dc_at_a_time) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    HGDIOBJ stock = SelectObject(first, bitmap);
    EXPECT_NE(stock, nullptr);
    // The first DC still holds the bitmap, so the second gets null and keeps its own. Once the
    // stock bitmap is back in the first, the same call succeeds and returns the shared stock
    // bitmap.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(first, stock), bitmap);
    EXPECT_EQ(SelectObject(second, bitmap), stock);
    SelectObject(second, stock);
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(gdi_objects, describe_themselves_through_get_object) {
    // A negative width is kept as its absolute value, here 3.
    HPEN pen = CreatePen(PS_SOLID, -3, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), int{sizeof lp});
    EXPECT_EQ(lp.lopnStyle, UINT{PS_SOLID});
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // A null pen drops the colour it was given and reports 0.
    HPEN null_pen = CreatePen(PS_NULL, 5, RGB(9, 9, 9));
    GetObjectA(null_pen, sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, UINT{PS_NULL});
    EXPECT_EQ(lp.lopnColor, 0u);

    LOGBRUSH lb{};
    GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, UINT{BS_NULL});
    GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));

    LOGFONTA lf{};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "System");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    // With no buffer the call answers the size needed, so a caller can allocate first.
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), int{sizeof lp}) << "the size asked for";
    DeleteObject(pen);
    DeleteObject(null_pen);
}

TEST(gdi_objects, create_font_keeps_every_argument) {
    // The four numbers at the front all differ, so exchanged arguments would show. The name is
    // longer than the 32 bytes a face name has, terminator included, and is cut to 31 characters.
    HFONT font =
        CreateFontA(-150, 21, 900, 450, FW_MEDIUM, 1, 1, 1, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                    CLIP_TT_ALWAYS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                    "A face name that is longer than thirty-one characters");
    // Reads the stored font record directly, so the fields are checked without going through
    // GetObjectA.
    const auto* f = vuro::gdi::font_of(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->height, -150);
    EXPECT_EQ(f->width, 21);
    EXPECT_EQ(f->escapement, 900);
    EXPECT_EQ(f->orientation, 450);
    EXPECT_EQ(f->weight, FW_MEDIUM);
    EXPECT_EQ(f->italic, 1);
    EXPECT_EQ(f->underline, 1);
    EXPECT_EQ(f->strike_out, 1);
    EXPECT_EQ(f->charset, SHIFTJIS_CHARSET);
    EXPECT_EQ(f->out_precision, OUT_TT_PRECIS);
    EXPECT_EQ(f->clip_precision, CLIP_TT_ALWAYS);
    EXPECT_EQ(f->quality, PROOF_QUALITY);
    EXPECT_EQ(f->pitch_and_family, VARIABLE_PITCH | FF_ROMAN);
    EXPECT_STREQ(f->face_name.data(), "A face name that is longer than");
    EXPECT_EQ(std::strlen(f->face_name.data()), 31u);
    // GetObjectA gives the fields back, and CreateFontIndirectA takes them.
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), int{sizeof lf});
    HFONT copy = CreateFontIndirectA(&lf);
    LOGFONTA again{};
    GetObjectA(copy, sizeof again, &again);
    // The comparison covers the bytes after the end of the face name too. Both structures start
    // zeroed, so those bytes differ only if the two calls write them differently.
    EXPECT_EQ(std::memcmp(&lf, &again, sizeof lf), 0);
    EXPECT_EQ(again.lfOrientation, 450);
    HBRUSH brush = CreateSolidBrush(0);
    // The lookup checks the kind, so a brush handle cast to HFONT gives null.
    EXPECT_EQ(vuro::gdi::font_of(reinterpret_cast<HFONT>(brush)), nullptr);
    for (HGDIOBJ o : {HGDIOBJ(font), HGDIOBJ(copy), HGDIOBJ(brush)}) DeleteObject(o);
}

TEST(gdi_objects, unsupported_bitmap_formats_and_stock_indices_are_refused) {
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    // 9 is a gap in the stock object numbers, between NULL_PEN and OEM_FIXED_FONT.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(1000), nullptr);
}

// Adds the kinds together because the limit applies to their sum, not to each kind.
int live_total(const live_objects& l) {
    return l.pens + l.brushes + l.fonts + l.bitmaps + l.regions + l.dcs;
}

// Windows' default quota of GDI objects per process, as Microsoft documents it; Wine 8 holds
// 65,470 pens in a probe before CreatePen fails, with no error code.
TEST(gdi_objects, a_process_holds_ten_thousand_and_says_so_once_when_refused) {
    // Stock objects are the system's: they are not among a process's objects.
    const HGDIOBJ stock_pen = GetStockObject(BLACK_PEN);
    std::vector<HGDIOBJ> made;
    // The loop watches the live total instead of counting pens, so objects that are already alive
    // are allowed for. With three alive it makes 9,997 pens.
    while (live_total(live_object_counts()) < 10'000) {
        HPEN pen = CreatePen(PS_SOLID, 0, 0);
        ASSERT_NE(pen, nullptr) << "refused at " << live_total(live_object_counts());
        made.push_back(pen);
    }
    ::testing::internal::CaptureStderr();
    SetLastError(0);
    EXPECT_EQ(CreatePen(PS_SOLID, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // Every kind counts, and the line is written on the first refusal only.
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(CreateRectRgn(0, 0, 1, 1), nullptr);
    // Four refusals leave one line. A refusal earlier in the same process would have used that
    // line up, so no test before this one may reach the limit.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vuro: 10,000 GDI objects are in use; a pen, brush or font made in a loop is "
              "perhaps never deleted\n");
    EXPECT_EQ(GetStockObject(BLACK_PEN), stock_pen);
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), DWORD{OBJ_BRUSH});

    // One deleted makes room for one.
    ASSERT_TRUE(DeleteObject(made.back()));
    // The brush takes the freed place in the list, so the list still names everything to delete
    // and the total is back at 10,000.
    made.back() = CreateSolidBrush(0);
    EXPECT_NE(made.back(), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CreatePen(PS_SOLID, 0, 0), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (HGDIOBJ o : made) EXPECT_TRUE(DeleteObject(o));
}

} // namespace
