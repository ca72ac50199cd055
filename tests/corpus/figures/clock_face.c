/* An analogue clock face: sixty minute ticks and twelve thick hour ticks drawn with geometric pens
 * of round, square and flat ends, hands with round ends meeting at the hub with a round join,
 * and a dial ring, from a table of sines in thousandths. */
#include <vuro.h>

/* sin and cos of every sixth of a degree step, i.e. each minute of the dial, in thousandths. */
static const int sine60[16] = {0,   105, 208, 309, 407, 500, 588, 669,
                               743, 809, 866, 914, 951, 978, 995, 1000};

static int sin_minute(int minute) {
    minute = ((minute % 60) + 60) % 60;
    if (minute <= 15) return sine60[minute];
    if (minute <= 30) return sine60[30 - minute];
    if (minute <= 45) return -sine60[minute - 30];
    return -sine60[60 - minute];
}

static POINT on_dial(int minute, int radius) {
    POINT p = {320 + radius * sin_minute(minute) / 1000,
               200 - radius * sin_minute(minute + 15) / 1000};
    return p;
}

static HPEN geometric(int width, DWORD ends, COLORREF colour) {
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends | PS_JOIN_ROUND, width, &brush, 0, NULL);
}

static void hand(HDC dc, int minute, int length, int width, COLORREF colour) {
    HPEN pen = geometric(width, PS_ENDCAP_ROUND, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    POINT tip = on_dial(minute, length);
    POINT tail = on_dial(minute + 30, length / 6);
    POINT path[3] = {tail, {320, 200}, tip};
    Polyline(dc, path, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH dial = CreateSolidBrush(RGB(250, 245, 230));
    HPEN ring = CreatePen(PS_SOLID, 6, RGB(90, 60, 20));
    HGDIOBJ old_pen = SelectObject(dc, ring);
    HGDIOBJ old_brush = SelectObject(dc, dial);
    Ellipse(dc, 130, 10, 511, 391);

    static const DWORD ends[3] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    HPEN minute_pen = geometric(2, PS_ENDCAP_FLAT, RGB(60, 60, 60));
    SelectObject(dc, minute_pen);
    for (int minute = 0; minute < 60; ++minute) {
        if (minute % 5 == 0) continue;
        POINT outer = on_dial(minute, 170);
        POINT inner = on_dial(minute, 160);
        MoveToEx(dc, outer.x, outer.y, NULL);
        LineTo(dc, inner.x, inner.y);
    }
    for (int hour = 0; hour < 12; ++hour) {
        HPEN pen = geometric(hour % 3 == 0 ? 9 : 5, ends[hour % 3], RGB(20, 20, 80));
        SelectObject(dc, pen);
        POINT outer = on_dial(hour * 5, 168);
        POINT inner = on_dial(hour * 5, hour % 3 == 0 ? 138 : 148);
        MoveToEx(dc, outer.x, outer.y, NULL);
        LineTo(dc, inner.x, inner.y);
        SelectObject(dc, minute_pen);
        DeleteObject(pen);
    }

    /* Ten past ten and forty seconds. */
    hand(dc, 10 * 5 + 1, 90, 11, RGB(0, 0, 0));
    hand(dc, 10, 135, 7, RGB(0, 0, 0));
    hand(dc, 40, 150, 3, RGB(200, 0, 0));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH hub = CreateSolidBrush(RGB(200, 0, 0));
    SelectObject(dc, hub);
    Ellipse(dc, 313, 193, 328, 208);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(hub);
    DeleteObject(minute_pen);
    DeleteObject(ring);
    DeleteObject(dial);
    return 0;
}
