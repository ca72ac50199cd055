/*
 * Passes GDI null, stale and made-up handles, coordinates at the ends of int and extreme pen
 * widths. The handle test runs one table of calls for each bad DC and compares every result with
 * the failure value listed beside it. The coordinate test drops the results of its main loop,
 * where returning at all is what counts, and checks them only in a mapping that magnifies. The pen
 * test reads back how a requested width was stored.
 */
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using vuro::gdi::test::canvas;

// call holds a complete call with its arguments and turns the result into an intptr_t, so that
// ints, colours and handles fit one table. failure is what it must return, which differs from call
// to call: 0 for many, CLR_INVALID or GDI_ERROR for others.
struct hostile_call {
    std::string name;
    std::function<std::intptr_t()> call;
    std::intptr_t failure;
};

// Gives a value that did name a DC once, unlike a number that was simply made up.
HDC deleted_dc() {
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    return dc;
}

TEST(hostile_arguments, calls_on_bad_handles_return_the_win32_failure_value) {
    const HDC gone = deleted_dc();
    const HDC forged = reinterpret_cast<HDC>(std::intptr_t{0x00123456});
    // These give the calls a valid place to read from or write to, so the bad DC is what makes
    // them fail.
    POINT p{};
    SIZE s{};
    RECT r{};
    // HDC{nullptr} gives all three entries the same type, which a loop over a braced list needs.
    for (HDC dc : {HDC{nullptr}, gone, forged}) {
        // The lambdas refer to the dc of this pass, so the table is built again for each handle.
        // Nothing is called until the loop below it.
        const hostile_call calls[] = {
            {"SetMapMode", [&] { return std::intptr_t{SetMapMode(dc, MM_TEXT)}; }, 0},
            {"GetMapMode", [&] { return std::intptr_t{GetMapMode(dc)}; }, 0},
            {"SetGraphicsMode", [&] { return std::intptr_t{SetGraphicsMode(dc, GM_ADVANCED)}; }, 0},
            {"SetBkMode", [&] { return std::intptr_t{SetBkMode(dc, OPAQUE)}; }, 0},
            {"SetTextColor", [&] { return std::intptr_t{SetTextColor(dc, 0)}; }, CLR_INVALID},
            {"GetBkColor", [&] { return std::intptr_t{GetBkColor(dc)}; }, CLR_INVALID},
            {"SetTextAlign", [&] { return std::intptr_t{SetTextAlign(dc, 0)}; }, GDI_ERROR},
            {"SetWindowOrgEx", [&] { return std::intptr_t{SetWindowOrgEx(dc, 1, 1, &p)}; }, FALSE},
            {"GetViewportExtEx", [&] { return std::intptr_t{GetViewportExtEx(dc, &s)}; }, FALSE},
            {"DPtoLP", [&] { return std::intptr_t{DPtoLP(dc, &p, 1)}; }, FALSE},
            {"GetClipBox", [&] { return std::intptr_t{GetClipBox(dc, &r)}; }, ERROR},
            {"SelectClipRgn", [&] { return std::intptr_t{SelectClipRgn(dc, nullptr)}; }, ERROR},
            {"SelectObject",
             [&] {
                 // The stock pen is a valid object, so the refusal can only come from the DC.
                 return reinterpret_cast<std::intptr_t>(
                     SelectObject(dc, GetStockObject(BLACK_PEN)));
             },
             0},
            {"Ellipse", [&] { return std::intptr_t{Ellipse(dc, 0, 0, 9, 9)}; }, FALSE},
            {"Rectangle", [&] { return std::intptr_t{Rectangle(dc, 0, 0, 9, 9)}; }, FALSE},
            {"LineTo", [&] { return std::intptr_t{LineTo(dc, 9, 9)}; }, FALSE},
            {"MoveToEx", [&] { return std::intptr_t{MoveToEx(dc, 9, 9, nullptr)}; }, FALSE},
            {"SetPixel", [&] { return std::intptr_t{SetPixel(dc, 0, 0, 0)}; }, CLR_INVALID},
            {"GetPixel", [&] { return std::intptr_t{GetPixel(dc, 0, 0)}; }, CLR_INVALID},
            {"ExtFloodFill", [&] { return std::intptr_t{ExtFloodFill(dc, 0, 0, 0, 0)}; }, FALSE},
            {"BitBlt", [&] { return std::intptr_t{BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY)}; },
             FALSE},
            {"DeleteDC", [&] { return std::intptr_t{DeleteDC(dc)}; }, FALSE},
            {"CreateCompatibleBitmap",
             [&] { return reinterpret_cast<std::intptr_t>(CreateCompatibleBitmap(dc, 4, 4)); }, 0},
        };
        for (const auto& c : calls) EXPECT_EQ(c.call(), c.failure) << c.name << " on " << dc;
    }
    // A null DC is a valid argument here: the memory DC is then compatible with the screen.
    EXPECT_EQ(CreateCompatibleDC(gone), nullptr);
    EXPECT_EQ(CreateCompatibleDC(forged), nullptr);
}

TEST(hostile_arguments, extreme_coordinates_on_a_valid_dc_never_crash) {
    canvas c(16, 16);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(c.dc(), brush);
    SelectObject(c.dc(), pen);
    // Both ends of int with their neighbours, values around zero, and 8, which lies inside the
    // canvas. Every ordered pair is tried, 49 in each mode.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 8, INT_MAX - 1, INT_MAX};
    for (int mode : {GM_COMPATIBLE, GM_ADVANCED})
        for (int a : extremes)
            for (int b : extremes) {
                SetGraphicsMode(c.dc(), mode);
                // With a = INT_MIN and b = INT_MAX the box is wider than an int can count; with a
                // equal to b it is empty.
                Ellipse(c.dc(), a, b, b, a);
                Ellipse(c.dc(), a, a, b, b);
                Rectangle(c.dc(), a, b, b, a);
                MoveToEx(c.dc(), a, b, nullptr);
                LineTo(c.dc(), b, a);
                const RECT r{a, a, b, b};
                FillRect(c.dc(), &r, brush);
                SetPixel(c.dc(), a, b, 0);
                GetPixel(c.dc(), a, b);
                ExtFloodFill(c.dc(), a, b, 0, FLOODFILLSURFACE);
                // a and b serve as width and height too, so negative and huge sizes occur. Source
                // and target are the same bitmap and may overlap.
                BitBlt(c.dc(), a, b, a, b, c.dc(), b, a, SRCCOPY);
                // PATINVERT combines only the brush and the target, so no source DC is needed.
                BitBlt(c.dc(), a, b, b, a, nullptr, 0, 0, PATINVERT);
                POINT pts[2] = {{a, b}, {b, a}};
                DPtoLP(c.dc(), pts, 2);
            }
    // In a mapping that magnifies, coordinates leave int and the calls fail.
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    // The window extent is still 1, so a logical 5 maps to 5 * 2147483647, and even the 2 used for
    // SetPixel goes past INT_MAX.
    SetViewportExtEx(c.dc(), INT_MAX, INT_MAX, nullptr);
    EXPECT_FALSE(Ellipse(c.dc(), 0, 0, 5, 5));
    EXPECT_FALSE(LineTo(c.dc(), 5, 5));
    EXPECT_EQ(SetPixel(c.dc(), 2, 2, 0), CLR_INVALID);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST(hostile_arguments, pen_widths_are_kept_as_magnitudes) {
    // asked goes into CreatePen and reported is read back: -7 becomes 7. INT_MIN has no positive
    // counterpart in int, so it is held at INT_MAX.
    const struct {
        int asked;
        LONG reported;
    } rows[] = {{0, 0}, {-7, 7}, {INT_MAX, INT_MAX}, {INT_MIN + 1, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const auto& r : rows) {
        HPEN pen = CreatePen(PS_SOLID, r.asked, RGB(1, 2, 3));
        ASSERT_NE(pen, nullptr) << r.asked;
        LOGPEN info{};
        ASSERT_EQ(GetObjectA(pen, sizeof info, &info), static_cast<int>(sizeof info));
        // lopnWidth is a POINT, but only its x carries the pen width.
        EXPECT_EQ(info.lopnWidth.x, r.reported) << r.asked;
        DeleteObject(pen);
    }
}

} // namespace
