// The four message box icons in the classic style, 32 x 32: a red disc with a white cross (hand),
// a white speech bubble with a blue question mark (question) or a blue "i" (asterisk), and a
// yellow triangle with a black exclamation mark.
#include "user/dialogs/message_box.h"

namespace vuro::user {

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF dark_red = RGB(128, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF grey = RGB(128, 128, 128);

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void disc(HDC dc, int left, int top, int right, int bottom, COLORREF edge, COLORREF inside) {
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HBRUSH brush = CreateSolidBrush(inside);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    Ellipse(dc, left, top, right, bottom);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// A speech bubble: a white ellipse with a tail at its lower left, and a shadow.
void bubble(HDC dc, int x, int y) {
    disc(dc, x + 3, y + 3, x + 31, y + 25, grey, grey);
    disc(dc, x + 1, y + 1, x + 29, y + 23, black, white);
    for (int row = 0; row < 6; ++row) {
        line(dc, x + 7, y + 20 + row, x + 12 - row, y + 20 + row, white);
        SetPixel(dc, x + 6, y + 21 + row, black);
        SetPixel(dc, x + 12 - row, y + 21 + row, black);
    }
}

void hand(HDC dc, int x, int y) {
    disc(dc, x + 3, y + 3, x + 32, y + 32, grey, grey);
    disc(dc, x + 1, y + 1, x + 30, y + 30, dark_red, red);
    for (int d = -1; d <= 1; ++d) {
        line(dc, x + 9 + d, y + 9, x + 22 + d, y + 22, white);
        line(dc, x + 21 + d, y + 9, x + 8 + d, y + 22, white);
    }
}

void question(HDC dc, int x, int y) {
    bubble(dc, x, y);
    // A question mark of blocks: the hook, the stem and the dot.
    fill(dc, x + 11, y + 5, x + 19, y + 7, blue);
    fill(dc, x + 9, y + 7, x + 12, y + 10, blue);
    fill(dc, x + 18, y + 7, x + 21, y + 12, blue);
    fill(dc, x + 15, y + 12, x + 19, y + 14, blue);
    fill(dc, x + 14, y + 14, x + 17, y + 16, blue);
    fill(dc, x + 14, y + 18, x + 17, y + 21, blue);
}

void asterisk(HDC dc, int x, int y) {
    bubble(dc, x, y);
    fill(dc, x + 13, y + 4, x + 17, y + 8, blue);
    fill(dc, x + 12, y + 10, x + 17, y + 12, blue);
    fill(dc, x + 13, y + 12, x + 17, y + 18, blue);
    fill(dc, x + 11, y + 18, x + 19, y + 20, blue);
}

void exclamation(HDC dc, int x, int y) {
    // Rows of the triangle, its apex at the top centre, a shadow one pixel down and right.
    for (int row = 0; row < 28; ++row) {
        int half = row / 2 + 1;
        line(dc, x + 16 - half + 1, y + 3 + row + 1, x + 16 + half + 1, y + 3 + row + 1, grey);
    }
    for (int row = 0; row < 28; ++row) {
        int half = row / 2 + 1;
        line(dc, x + 16 - half, y + 3 + row, x + 16 + half, y + 3 + row, yellow);
        SetPixel(dc, x + 16 - half, y + 3 + row, black);
        SetPixel(dc, x + 16 + half - 1, y + 3 + row, black);
    }
    line(dc, x + 2, y + 30, x + 30, y + 30, black);
    fill(dc, x + 14, y + 10, x + 18, y + 23, black);
    fill(dc, x + 14, y + 25, x + 18, y + 28, black);
}

} // namespace

void draw_box_icon(HDC dc, box_icon icon, raster::box at) {
    switch (icon) {
    case box_icon::hand:
        hand(dc, at.left, at.top);
        break;
    case box_icon::question:
        question(dc, at.left, at.top);
        break;
    case box_icon::exclamation:
        exclamation(dc, at.left, at.top);
        break;
    case box_icon::asterisk:
        asterisk(dc, at.left, at.top);
        break;
    case box_icon::none:
        break;
    }
}

} // namespace vuro::user
