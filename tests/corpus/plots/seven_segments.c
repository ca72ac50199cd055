/* A digital clock's digits: each digit's lit segments as one PolyPolygon of hexagons, the
 * unlit ones dim, the colon two small squares, shown in a scaled and moved mapping
 * (MM_ANISOTROPIC, twice as tall as wide) and once more small in MM_TEXT. */
#include <vuro.h>

/* Bits a to g of each digit, a at the top, clockwise, g in the middle. */
static const BYTE lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

/* A horizontal segment at (x, y) 20 long, or a vertical one 20 tall; 4 thick. */
static void segment(POINT* out, int x, int y, int vertical) {
    static const POINT flat[6] = {{0, 0}, {2, -2}, {18, -2}, {20, 0}, {18, 2}, {2, 2}};
    for (int i = 0; i < 6; ++i)
        out[i] = vertical ? (POINT){x + flat[i].y, y + flat[i].x}
                          : (POINT){x + flat[i].x, y + flat[i].y};
}

static void digit(HDC dc, int x, int y, int value, HBRUSH on, HBRUSH off) {
    static const int where[7][3] = {{0, 0, 0},  {20, 0, 1}, {20, 20, 1}, {0, 40, 0},
                                    {0, 20, 1}, {0, 0, 1},  {0, 20, 0}};
    POINT points[2][42];
    INT counts[2][7];
    int used[2] = {0, 0};
    for (int s = 0; s < 7; ++s) {
        int which = (lit[value] >> s) & 1;
        segment(&points[which][used[which] * 6], x + where[s][0], y + where[s][1], where[s][2]);
        counts[which][used[which]++] = 6;
    }
    SelectObject(dc, off);
    if (used[0]) PolyPolygon(dc, points[0], counts[0], used[0]);
    SelectObject(dc, on);
    if (used[1]) PolyPolygon(dc, points[1], counts[1], used[1]);
}

static void clock(HDC dc, int x, int y, HBRUSH on, HBRUSH off) {
    static const int shown[4] = {1, 2, 5, 8};
    for (int i = 0; i < 4; ++i) digit(dc, x + i * 32 + (i >= 2 ? 14 : 0), y, shown[i], on, off);
    SelectObject(dc, on);
    Rectangle(dc, x + 66, y + 12, x + 70, y + 16);
    Rectangle(dc, x + 66, y + 26, x + 70, y + 30);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH on = CreateSolidBrush(RGB(255, 40, 40));
    HBRUSH off = CreateSolidBrush(RGB(60, 10, 10));
    HGDIOBJ old_brush = SelectObject(dc, on);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));

    clock(dc, 20, 20, on, off);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 10, 10, NULL);
    SetViewportExtEx(dc, 30, 60, NULL);
    SetWindowOrgEx(dc, 10, 5, NULL);
    SetViewportOrgEx(dc, 20, 60, NULL);
    clock(dc, 10, 5, on, off);

    /* Outlined, with a pen, under a mirrored mapping: x runs leftwards. */
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SetViewportExtEx(dc, -20, 20, NULL);
    SetViewportOrgEx(dc, 620, 300, NULL);
    SetPolyFillMode(dc, WINDING);
    clock(dc, 10, 5, off, on);

    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(on);
    DeleteObject(off);
    return 0;
}
