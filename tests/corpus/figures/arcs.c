/* Arcs every way: quarter arcs from each axis in both directions, a spiral of ArcTo calls each
 * starting where the last one ended, AngleArc sweeps forward and backward (and past a whole
 * turn), a rainbow of half rings, and pies and chords with wide pens. */
#include <vuro.h>

#include <math.h>

static POINT on_circle(int cx, int cy, int r, double degrees) {
    const double a = degrees * 3.141592653589793 / 180.0;
    POINT p = {cx + (LONG)floor(r * cos(a) + 0.5), cy - (LONG)floor(r * sin(a) + 0.5)};
    return p;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HPEN thin = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, thin);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));

    /* Quarter arcs: four boxes, each drawn in both directions from axis point to axis point. */
    for (int i = 0; i < 4; ++i) {
        const int left = 20 + i * 70, top = 20, size = 51 + i;
        const int cx = left + size / 2, cy = top + size / 2;
        const POINT axis[4] = {
            {left + size + 10, cy}, {cx, top - 10}, {left - 10, cy}, {cx, top + size + 10}};
        const POINT from = axis[i], to = axis[(i + 1) % 4];
        SetArcDirection(dc, AD_COUNTERCLOCKWISE);
        Arc(dc, left, top, left + size, top + size, from.x, from.y, to.x, to.y);
        SetArcDirection(dc, AD_CLOCKWISE);
        Arc(dc, left + 2, top + 2, left + size - 2, top + size - 2, from.x, from.y, to.x, to.y);
    }
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);

    /* A spiral: ArcTo draws a line from where the last arc ended to the next one's start. */
    HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 230, 0));
    SelectObject(dc, yellow);
    MoveToEx(dc, 420, 70, NULL);
    for (int i = 0; i < 8; ++i) {
        const int r = 8 + i * 7;
        const POINT s = on_circle(420, 70, r, i * 90), e = on_circle(420, 70, r, i * 90 + 90);
        ArcTo(dc, 420 - r, 70 - r, 420 + r + 1, 70 + r + 1, s.x, s.y, e.x, e.y);
    }

    /* AngleArc: the line from the current position to the start, then the sweep; its sign is
     * the direction. */
    HPEN cyan = CreatePen(PS_SOLID, 1, RGB(0, 220, 255));
    SelectObject(dc, cyan);
    MoveToEx(dc, 560, 20, NULL);
    AngleArc(dc, 580, 70, 30, 30, 240);
    HPEN magenta = CreatePen(PS_SOLID, 3, RGB(255, 80, 200));
    SelectObject(dc, magenta);
    MoveToEx(dc, 620, 150, NULL);
    AngleArc(dc, 560, 160, 25, 0, -270);
    AngleArc(dc, 600, 200, 12, 90, 450);

    /* A rainbow: half rings from west to east over the top, each one pixel narrower. */
    static const COLORREF bands[6] = {RGB(255, 0, 0), RGB(255, 140, 0), RGB(255, 255, 0),
                                      RGB(0, 200, 0), RGB(0, 120, 255), RGB(160, 0, 255)};
    for (int i = 0; i < 6; ++i) {
        HPEN band = CreatePen(PS_SOLID, 2, bands[i]);
        SelectObject(dc, band);
        const int r = 90 - i * 4;
        Arc(dc, 140 - r, 240 - r, 140 + r, 240 + r, 140 + r, 240, 140 - r, 240);
        SelectObject(dc, thin);
        DeleteObject(band);
    }

    /* Pies with wide pens and a chord in each direction. */
    HBRUSH orange = CreateSolidBrush(RGB(230, 120, 30));
    HBRUSH green = CreateSolidBrush(RGB(40, 160, 80));
    HPEN edge = CreatePen(PS_SOLID, 4, RGB(250, 250, 250));
    SelectObject(dc, edge);
    SelectObject(dc, orange);
    Pie(dc, 270, 180, 370, 280, 370, 230, 320, 180);
    SelectObject(dc, green);
    SetArcDirection(dc, AD_CLOCKWISE);
    Pie(dc, 280, 290, 380, 390, 380, 340, 330, 290);
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    HPEN edge2 = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    SelectObject(dc, edge2);
    SelectObject(dc, orange);
    Chord(dc, 400, 240, 520, 330, 400, 250, 520, 320);
    SetArcDirection(dc, AD_CLOCKWISE);
    SelectObject(dc, green);
    Chord(dc, 420, 300, 540, 390, 420, 310, 540, 380);
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(thin);
    DeleteObject(yellow);
    DeleteObject(cyan);
    DeleteObject(magenta);
    DeleteObject(edge);
    DeleteObject(edge2);
    DeleteObject(orange);
    DeleteObject(green);
    return 0;
}
