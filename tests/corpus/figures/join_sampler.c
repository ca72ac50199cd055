/* Three hundred random polylines of geometric pens, one in each cell of a 20 x 15 grid, each
 * clipped to its cell: widths 2 to 9, round, bevel and miter joins in turn, and any end cap. */
#include <vuro.h>

static unsigned long seed = 20270105UL;

/* A small linear congruential generator, so the cases are the same on every system. */
static int next_below(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) & 0x7fff) % n;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const DWORD joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    static const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    static const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255),
                                       RGB(255, 128, 0), RGB(128, 255, 128)};
    for (int cell = 0; cell < 300; ++cell) {
        const int left = (cell % 20) * 32, top = (cell / 20) * 26;
        HRGN clip = CreateRectRgn(left, top, left + 32, top + 26);
        SelectClipRgn(dc, clip);
        LOGBRUSH brush = {BS_SOLID, colours[cell % 5], 0};
        const DWORD style = PS_GEOMETRIC | PS_SOLID | joins[cell % 3] | caps[next_below(3)];
        HPEN pen = ExtCreatePen(style, 2 + next_below(8), &brush, 0, NULL);
        HGDIOBJ old = SelectObject(dc, pen);
        POINT p[4];
        const int count = 3 + next_below(2);
        for (int i = 0; i < count; ++i) {
            p[i].x = left + 5 + next_below(22);
            p[i].y = top + 5 + next_below(16);
        }
        Polyline(dc, p, count);
        SelectObject(dc, old);
        DeleteObject(pen);
        SelectClipRgn(dc, NULL);
        DeleteObject(clip);
    }
    return 0;
}
