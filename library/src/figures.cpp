#include "vuro.h"

namespace {

// x + d as a 32-bit program computes it: wrapping around instead of overflowing, so that
// hostile radii give the rectangle such a program would pass on.
int wrapping_add(int x, int d) {
    return static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(d));
}

int wrapping_sub(int x, int d) {
    return static_cast<int>(static_cast<unsigned>(x) - static_cast<unsigned>(d));
}

} // namespace

void ellipse(int x, int y, int rx, int ry, ColorIndex color) {
    HDC dc = library_state.draw_dc;
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 0, palette_color(color));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // Compatible mode leaves the right and bottom edges out; one more unit takes them in.
    const int extra = GetGraphicsMode(dc) == GM_COMPATIBLE ? 1 : 0;
    Ellipse(dc, wrapping_sub(x, rx), wrapping_sub(y, ry), wrapping_add(wrapping_add(x, rx), extra),
            wrapping_add(wrapping_add(y, ry), extra));
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    SelectObject(dc, old_brush);
}

void circle(int x, int y, int r, ColorIndex color) {
    ellipse(x, y, r, r, color);
}

void paint(int x, int y, ColorIndex fill_color, ColorIndex border_color) {
    HDC dc = library_state.draw_dc;
    HBRUSH brush = CreateSolidBrush(palette_color(fill_color));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    ExtFloodFill(dc, x, y, palette_color(border_color), FLOODFILLBORDER);
    SelectObject(dc, old_brush);
    DeleteObject(brush);
}
