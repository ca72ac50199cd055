/* A clock face: a ring of hour marks, hands drawn with pens 3 and 5 pixels wide, a thin second
 * hand and a filled hub. */
#include <vuro.h>

#include <math.h>

/* Hours run clockwise from twelve, so x takes the sine and y subtracts the cosine, as y grows
   downward. Floor after adding 0.5 rounds negative offsets to the nearest pixel too, where a bare
   cast would pull them toward the centre. At radius 150, hour 3 gives (470, 200). */
static POINT at(int cx, int cy, double radius, double hours) {
    const double angle = hours / 12.0 * 6.283185307179586;
    POINT p = {cx + (LONG)floor(radius * sin(angle) + 0.5),
               cy - (LONG)floor(radius * cos(angle) + 0.5)};
    return p;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    const int cx = 320, cy = 200;

    HPEN rim = CreatePen(PS_SOLID, 4, RGB(200, 200, 200));
    HGDIOBJ old_pen = SelectObject(dc, rim);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    /* Right and bottom edges are exclusive, so the extra 1 keeps the box centred on (320, 200). */
    Ellipse(dc, cx - 180, cy - 180, cx + 181, cy + 181);

    HPEN mark = CreatePen(PS_SOLID, 3, RGB(255, 255, 0));
    SelectObject(dc, mark);
    for (int h = 0; h < 12; ++h) {
        const POINT a = at(cx, cy, 150, h), b = at(cx, cy, 170, h);
        MoveToEx(dc, a.x, a.y, NULL);
        LineTo(dc, b.x, b.y);
    }

    HPEN hour = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
    SelectObject(dc, hour);
    /* 10.2 / 12 of a turn is 306 degrees, putting the tip at (247, 147). */
    POINT tip = at(cx, cy, 90, 10.2);
    MoveToEx(dc, cx, cy, NULL);
    LineTo(dc, tip.x, tip.y);

    HPEN minute = CreatePen(PS_SOLID, 3, RGB(0, 255, 255));
    SelectObject(dc, minute);
    tip = at(cx, cy, 140, 2.0);
    MoveToEx(dc, cx, cy, NULL);
    LineTo(dc, tip.x, tip.y);

    HPEN second = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, second);
    /* Every hand uses the hour scale: 7.3 is 219 degrees, or 36.5 seconds. */
    tip = at(cx, cy, 160, 7.3);
    MoveToEx(dc, cx, cy, NULL);
    LineTo(dc, tip.x, tip.y);

    HBRUSH hub = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, hub);
    Ellipse(dc, cx - 8, cy - 8, cx + 9, cy + 9);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(rim);
    DeleteObject(mark);
    DeleteObject(hour);
    DeleteObject(minute);
    DeleteObject(second);
    DeleteObject(hub);
    return 0;
}
