// Hatched, pattern and DC brushes: what each paints through every call that fills, aligned to
// the brush origin in device units, with the DC's background as the brush asks.
#include "canvas.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace vuro::gdi::test {
namespace {

constexpr COLORREF ink = 0x0000FF;
constexpr COLORREF paper = 0x00FF00;

// An HS_CROSS brush over the 10 x 10 canvas by each filling call: the lines sit at device x 4
// and y 3 (mod 8) whatever the figure; the brush origin moves them.
TEST(hatch_brushes, align_to_the_device_and_the_brush_origin_in_every_fill) {
    const std::string at_origin = "....#.....\n"
                                  "....#.....\n"
                                  "....#.....\n"
                                  "##########\n"
                                  "....#.....\n"
                                  "....#.....\n"
                                  "....#.....\n"
                                  "....#.....\n"
                                  "....#.....\n"
                                  "....#.....\n";
    const std::string moved = ".......#..\n"
                              ".......#..\n"
                              ".......#..\n"
                              ".......#..\n"
                              ".......#..\n"
                              "##########\n"
                              ".......#..\n"
                              ".......#..\n"
                              ".......#..\n"
                              ".......#..\n";
    const std::function<void(HDC, HBRUSH)> fills[] = {
        [](HDC dc, HBRUSH brush) {
            const RECT all{0, 0, 10, 10};
            FillRect(dc, &all, brush);
        },
        [](HDC dc, HBRUSH brush) {
            SelectObject(dc, brush);
            SelectObject(dc, GetStockObject(NULL_PEN));
            Rectangle(dc, 0, 0, 11, 11);
        },
        [](HDC dc, HBRUSH brush) {
            SelectObject(dc, brush);
            ExtFloodFill(dc, 5, 5, 0, FLOODFILLSURFACE);
        },
    };
    for (const POINT origin : {POINT{0, 0}, POINT{3, 2}, POINT{11, 10}}) {
        int which = 0;
        for (const auto& fill : fills) {
            canvas c(10, 10);
            SetBkMode(c.dc(), TRANSPARENT);
            SetBrushOrgEx(c.dc(), origin.x, origin.y, nullptr);
            HBRUSH brush = CreateHatchBrush(HS_CROSS, ink);
            fill(c.dc(), brush);
            EXPECT_EQ(c.mask(0, 0, 10, 10, ink), origin.x == 0 ? at_origin : moved)
                << "fill " << which << " at " << origin.x << "," << origin.y;
            SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
            DeleteObject(brush);
            ++which;
        }
    }
    // The viewport origin moves the figure, not the pattern.
    canvas c(10, 10);
    SetBkMode(c.dc(), TRANSPARENT);
    SetViewportOrgEx(c.dc(), 2, 1, nullptr);
    HBRUSH brush = CreateHatchBrush(HS_CROSS, ink);
    const RECT all{-2, -1, 8, 9};
    FillRect(c.dc(), &all, brush);
    EXPECT_EQ(c.mask(0, 0, 10, 10, ink), at_origin);
    DeleteObject(brush);
}

TEST(hatch_brushes, paint_their_background_only_when_opaque) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        canvas c(8, 2);
        SetBkColor(c.dc(), paper);
        SetTextColor(c.dc(), 0x123456); // plays no part
        SetBkMode(c.dc(), mode);
        HBRUSH brush = CreateHatchBrush(HS_VERTICAL, ink);
        const RECT all{0, 0, 8, 2};
        FillRect(c.dc(), &all, brush);
        EXPECT_EQ(c.mask(0, 0, 8, 2, ink, mode == OPAQUE ? paper : 0), "....#...\n....#...\n")
            << mode;
        DeleteObject(brush);
    }
}

TEST(hatch_brushes, report_their_hatch_and_refuse_unknown_ones) {
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, ink);
    LOGBRUSH look{};
    EXPECT_EQ(GetObjectA(brush, sizeof look, &look), static_cast<int>(sizeof look));
    EXPECT_EQ(look.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(look.lbColor, ink);
    EXPECT_EQ(look.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    DeleteObject(brush);
    // Only the six hatches exist (the documented set; one system answers 6 with a solid brush).
    EXPECT_EQ(CreateHatchBrush(-1, ink), nullptr);
    EXPECT_EQ(CreateHatchBrush(6, ink), nullptr);
    const LOGBRUSH hatched{BS_HATCHED, ink, HS_BDIAGONAL};
    brush = CreateBrushIndirect(&hatched);
    ASSERT_NE(brush, nullptr);
    canvas c(8, 1);
    SetBkMode(c.dc(), TRANSPARENT);
    const RECT row{0, 0, 8, 1};
    FillRect(c.dc(), &row, brush);
    EXPECT_EQ(c.mask(0, 0, 8, 1, ink), ".......#\n");
    DeleteObject(brush);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    const LOGBRUSH hollow{BS_NULL, 0, 0};
    EXPECT_EQ(CreateBrushIndirect(&hollow), GetStockObject(NULL_BRUSH));
}

// A monochrome pattern draws 0 bits in the text colour and 1 bits in the background colour,
// whatever the background mode, in the colours of the moment; larger bitmaps tile at their own
// size; the brush keeps its pixels when the bitmap goes.
TEST(pattern_brushes, tile_their_bitmap_in_the_colours_of_the_moment) {
    // 12 x 2, rows WORD-aligned: row 0 is 1 from column 0 to 5, row 1 from column 6 to 11.
    const BYTE bits[] = {0xFC, 0x00, 0x03, 0xF0};
    HBITMAP bitmap = CreateBitmap(12, 2, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    ASSERT_NE(brush, nullptr);
    canvas c(16, 4);
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), ink);
    SetBkColor(c.dc(), paper);
    const RECT all{0, 0, 16, 4};
    FillRect(c.dc(), &all, brush);
    EXPECT_EQ(c.mask(0, 0, 16, 4, ink, paper), "......######....\n"
                                               "######......####\n"
                                               "......######....\n"
                                               "######......####\n");
    SetTextColor(c.dc(), paper);
    SetBkColor(c.dc(), ink);
    FillRect(c.dc(), &all, brush);
    EXPECT_EQ(c.mask(0, 0, 16, 1, ink, paper), "######......####\n");
    DeleteObject(brush);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

TEST(dc_brushes, draw_in_the_colours_the_dc_keeps_for_them) {
    canvas c(6, 6);
    EXPECT_EQ(SetDCBrushColor(c.dc(), paper), 0x00FFFFFFu);
    EXPECT_EQ(SetDCPenColor(c.dc(), ink), 0x00000000u);
    EXPECT_EQ(GetDCBrushColor(c.dc()), paper);
    SelectObject(c.dc(), GetStockObject(DC_PEN));
    SelectObject(c.dc(), GetStockObject(DC_BRUSH));
    Rectangle(c.dc(), 0, 0, 4, 4);
    EXPECT_EQ(c.at(0, 0), ink);
    EXPECT_EQ(c.at(1, 1), paper);
    // A colour changed while selected is drawn from the next call on.
    SetDCBrushColor(c.dc(), 0x111111);
    Rectangle(c.dc(), 0, 0, 4, 4);
    EXPECT_EQ(c.at(1, 1), 0x111111u);
    const RECT corner{4, 4, 6, 6};
    FillRect(c.dc(), &corner, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(c.at(5, 5), 0x111111u);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetDCPenColor(nullptr), CLR_INVALID);
}

// The DC keeps its pen and brush worked out between calls: every change of what they depend on
// must show in the next call with the same objects still selected.
TEST(selected_brushes, follow_every_change_of_the_state_they_depend_on) {
    canvas c(8, 1);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, ink);
    const BYTE bits[] = {0x0F, 0x00}; // columns 0-3 are 0 bits (text colour), 4-7 are 1 bits
    HBITMAP bitmap = CreateBitmap(8, 1, 1, 1, bits);
    HBRUSH pattern = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    const auto row = [&](HBRUSH brush) {
        c.fill(0);
        SelectObject(c.dc(), brush);
        Rectangle(c.dc(), 0, 0, 9, 2);
        std::string out;
        for (int x = 0; x < 8; ++x) {
            const COLORREF p = c.at(x, 0);
            out += p == ink ? '#' : p == paper ? 'p' : p == 0 ? '.' : '?';
        }
        return out;
    };
    SetBkColor(c.dc(), paper);
    EXPECT_EQ(row(hatch), "pppp#ppp");
    SetBkMode(c.dc(), TRANSPARENT);
    EXPECT_EQ(row(hatch), "....#...");
    SetBrushOrgEx(c.dc(), 2, 0, nullptr);
    EXPECT_EQ(row(hatch), "......#.");
    SetBrushOrgEx(c.dc(), 0, 0, nullptr);
    SetROP2(c.dc(), R2_NOP);
    EXPECT_EQ(row(hatch), "........");
    SetROP2(c.dc(), R2_COPYPEN);
    SetTextColor(c.dc(), ink);
    EXPECT_EQ(row(pattern), "####pppp");
    SetTextColor(c.dc(), paper);
    SetBkColor(c.dc(), ink);
    EXPECT_EQ(row(pattern), "pppp####");
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
    DeleteObject(pattern);
}

// On a monochrome bitmap every brush draws the nearer of black and white.
TEST(selected_brushes, draw_black_and_white_on_a_monochrome_bitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    SetBkColor(dc, RGB(250, 250, 250));
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(10, 10, 10));
    const RECT all{0, 0, 8, 1};
    FillRect(dc, &all, hatch);
    std::string out;
    for (int x = 0; x < 8; ++x) out += GetPixel(dc, x, 0) == 0 ? '#' : '.';
    EXPECT_EQ(out, "....#...");
    SelectObject(dc, old);
    DeleteObject(hatch);
    DeleteObject(mono);
    DeleteDC(dc);
}

// FrameRect with a hatched brush: the frame's pixels take the hatch where it lies on the device
// (mask measured under Wine, TRANSPARENT).
TEST(hatch_brushes, frame_rect_takes_the_hatch_where_the_frame_lies) {
    canvas c(16, 12);
    SetBkMode(c.dc(), TRANSPARENT);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, ink);
    const RECT r{1, 1, 15, 11};
    EXPECT_TRUE(FrameRect(c.dc(), &r, hatch));
    EXPECT_EQ(c.mask(0, 0, 16, 12, ink), "................\n"
                                         "....#.......#...\n"
                                         "................\n"
                                         ".#............#.\n"
                                         "................\n"
                                         "................\n"
                                         "................\n"
                                         "................\n"
                                         "................\n"
                                         "................\n"
                                         "....#.......#...\n"
                                         "................\n");
    DeleteObject(hatch);
}

} // namespace
} // namespace vuro::gdi::test
