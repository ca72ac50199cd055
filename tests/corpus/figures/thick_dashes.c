/* Thick dashed lines of geometric pens: the four styles at widths 3 to 8 with each end cap,
 * dashed slants fanning out from a corner, a dashed zigzag joined at its corners, and a thick
 * dash-dot frame. */
#include <vuro.h>

static HPEN geometric(DWORD style, int width, COLORREF colour) {
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, 0, NULL);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const DWORD styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    static const DWORD caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
    static const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255),
                                       RGB(255, 128, 0)};
    HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_PEN));
    int y = 14;
    for (int s = 0; s < 4; ++s) {
        for (int c = 0; c < 3; ++c) {
            HPEN pen = geometric(styles[s] | caps[c], 3 + (s + c) % 6, colours[s]);
            SelectObject(dc, pen);
            MoveToEx(dc, 12, y, NULL);
            LineTo(dc, 300, y);
            SelectObject(dc, GetStockObject(NULL_PEN));
            DeleteObject(pen);
            y += 16;
        }
    }
    /* Slants from the top right corner. */
    for (int i = 0; i < 8; ++i) {
        HPEN pen = geometric(styles[i % 4] | caps[i % 3], 3 + i % 4, colours[i % 4]);
        SelectObject(dc, pen);
        MoveToEx(dc, 330, 14, NULL);
        LineTo(dc, 630 - 35 * i, 14 + 30 * i);
        SelectObject(dc, GetStockObject(NULL_PEN));
        DeleteObject(pen);
    }
    /* A zigzag whose dashes run on over its corners, mitred. */
    HPEN zig = geometric(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, RGB(0, 255, 0));
    SelectObject(dc, zig);
    POINT zigzag[] = {{330, 290}, {380, 230}, {430, 290}, {480, 230},
                      {530, 290}, {580, 230}, {630, 290}};
    Polyline(dc, zigzag, 7);
    /* A frame of four lines, round-joined. */
    HPEN frame = geometric(PS_DASHDOT | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 6, RGB(255, 0, 255));
    SelectObject(dc, frame);
    POINT box[] = {{40, 230}, {280, 230}, {280, 380}, {40, 380}, {40, 230}};
    Polyline(dc, box, 5);
    SelectObject(dc, old);
    DeleteObject(zig);
    DeleteObject(frame);
    return 0;
}
