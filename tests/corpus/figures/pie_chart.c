/* A pie chart of eight slices, each with its own colour, and a ring chart of chords beside it. */
#include <vuro.h>

#include <math.h>

/* Turns a fraction of a full turn into a pixel, anticlockwise from the right: y is subtracted
   because it grows downwards, and floor(v + 0.5) rounds to nearest. Centre (180, 200), r 150 and
   fraction 0.25 give (180, 50). */
static POINT on_circle(int cx, int cy, int r, double fraction) {
    const double a = fraction * 6.283185307179586;
    POINT p = {cx + (LONG)floor(r * cos(a) + 0.5), cy - (LONG)floor(r * sin(a) + 0.5)};
    return p;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const double shares[8] = {0.22, 0.15, 0.13, 0.12, 0.11, 0.1, 0.09, 0.08};
    static const COLORREF colours[8] = {RGB(230, 25, 75),  RGB(60, 180, 75),  RGB(255, 225, 25),
                                        RGB(0, 130, 200),  RGB(245, 130, 48), RGB(145, 30, 180),
                                        RGB(70, 240, 240), RGB(240, 50, 230)};
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, edge);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    double start = 0;
    for (int i = 0; i < 8; ++i) {
        HBRUSH b = CreateSolidBrush(colours[i]);
        SelectObject(dc, b);
        /* The shares add up to 1, so the last slice ends where the first began. */
        const POINT s = on_circle(180, 200, 150, start),
                    e = on_circle(180, 200, 150, start + shares[i]);
        Pie(dc, 30, 50, 331, 351, s.x, s.y, e.x, e.y);
        /* A brush must be out of the DC before it is deleted, so a stock one takes its place. */
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(b);
        start += shares[i];
    }
    /* Each end point lies a sixth of a turn anticlockwise of its start, so going clockwise a chord
       spans the other five sixths and covers much of the one before. */
    SetArcDirection(dc, AD_CLOCKWISE);
    start = 0;
    for (int i = 0; i < 6; ++i) {
        HBRUSH b = CreateSolidBrush(colours[7 - i]);
        SelectObject(dc, b);
        const POINT s = on_circle(490, 200, 120, start),
                    e = on_circle(490, 200, 120, start + 1.0 / 6);
        Chord(dc, 370, 80, 611, 321, s.x, s.y, e.x, e.y);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(b);
        start += 1.0 / 6;
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(edge);
    return 0;
}
