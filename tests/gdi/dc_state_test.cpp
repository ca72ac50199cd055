/*
 * Checks the state a device context carries: its defaults, what the setters hand back, how the
 * library's own accessors see the same values, and the capabilities reported for the screen.
 * Values go in through the Win32 calls and come back either through the matching getters or
 * through find_dc, text_attributes_of and pixels_of, so both views must agree. Each test makes its
 * own DC, so no state passes from one to the next.
 */
#include "canvas.h"
#include "gdi/dc.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(dc_state, a_new_dc_has_the_documented_defaults) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBkColor(dc), 0x00FFFFFFu);
    EXPECT_EQ(GetTextColor(dc), 0x00000000u);
    EXPECT_EQ(GetTextAlign(dc), UINT{TA_LEFT | TA_TOP | TA_NOUPDATECP});
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    // Starting at 9, 9 exposes a call that reports success without writing the point.
    POINT p{9, 9};
    EXPECT_TRUE(GetCurrentPositionEx(dc, &p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    DeleteDC(dc);
}

TEST(dc_state, setters_return_the_previous_value_and_refuse_unknown_modes) {
    vuro::gdi::test::canvas c(2, 2);
    HDC dc = c.dc();
    EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
    // A refused mode returns 0 and must leave GM_ADVANCED in place, which the getter confirms
    // below.
    EXPECT_EQ(SetGraphicsMode(dc, 3), 0);
    EXPECT_EQ(SetGraphicsMode(dc, 0), 0);
    EXPECT_EQ(GetGraphicsMode(dc), GM_ADVANCED);

    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 3), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

    // Colours are kept as given, flag bytes included.
    EXPECT_EQ(SetBkColor(dc, 0x01000005), 0x00FFFFFFu);
    EXPECT_EQ(GetBkColor(dc), 0x01000005u);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), 0u);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));

    // TA_LEFT, TA_TOP and TA_NOUPDATECP are all 0, so the previous alignment of a new DC is 0.
    EXPECT_EQ(SetTextAlign(dc, TA_BASELINE | TA_CENTER | TA_UPDATECP), UINT{0});
    EXPECT_EQ(GetTextAlign(dc), UINT{TA_BASELINE | TA_CENTER | TA_UPDATECP});

    POINT previous{};
    EXPECT_TRUE(MoveToEx(dc, 5, -7, &previous));
    // The second move reports where the first one went, so previous ends as 5, -7.
    EXPECT_TRUE(MoveToEx(dc, 1, 1, &previous));
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, -7);
}

TEST(dc_state, the_text_engine_reads_the_dc_through_its_accessors) {
    vuro::gdi::test::canvas c(2, 2);
    SetTextColor(c.dc(), RGB(9, 8, 7));
    SetBkColor(c.dc(), RGB(1, 1, 1));
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextAlign(c.dc(), TA_BOTTOM);
    const vuro::gdi::dc_object* d = vuro::gdi::find_dc(c.dc());
    ASSERT_TRUE(d);
    const auto text = vuro::gdi::text_attributes_of(*d);
    EXPECT_EQ(text.text_colour, RGB(9, 8, 7));
    EXPECT_EQ(text.bk_colour, RGB(1, 1, 1));
    EXPECT_EQ(text.bk_mode, TRANSPARENT);
    EXPECT_EQ(text.text_align, UINT{TA_BOTTOM});
    EXPECT_EQ(d->attributes.font, GetStockObject(SYSTEM_FONT));
    HFONT font = CreateFontA(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "x");
    SelectObject(c.dc(), font);
    // d is not looked up again: the selection must show through the pointer already held.
    EXPECT_EQ(d->attributes.font, font);
    EXPECT_EQ(vuro::gdi::font_of(d->attributes.font)->height, 20);
    // The stock font goes back first, so the font is no longer selected when it is deleted.
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);

    const auto pixels = vuro::gdi::pixels_of(*d);
    EXPECT_EQ(pixels.surface.width, 2);
    ASSERT_EQ(pixels.clip.size(), 1u);
    EXPECT_EQ(pixels.clip.front(), (vuro::raster::box{0, 0, 2, 2}));
    EXPECT_FALSE(vuro::gdi::find_dc(nullptr));
}

TEST(dc_state, device_caps_describe_the_headless_screen_at_96_dpi) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The default headless screen is 1024 x 768.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
    // 1024 pixels at 96 per inch are 1024 * 25.4 / 96 = 270.9 mm, rounded to 271; 768 pixels give
    // 203.2, so 203.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 271);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 203);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 0);
    DeleteDC(dc);
}

} // namespace
