/* A gradient sky over shaded mountains, a raised panel with a sunken well in which stripes are
   drawn through a clip with a hole, and a focus frame round a button-like box. */
#include <vuro.h>

/* Paints a landscape from back to front on the library's drawing context: sky, mountains and
   field, then the panel and three small frames. Later parts cover earlier ones, so the order in
   main matters; the third frame's top edge even crosses the panel's left side. The panel narrows
   the clip for its stripes and must restore it before anything else is drawn. */
static void sky(HDC dc) {
    TRIVERTEX band[2] = {{0, 0, 0x1000, 0x3000, 0x9000, 0}, {640, 330, 0xff00, 0xa000, 0x6000, 0}};
    GRADIENT_RECT whole = {0, 1};
    GradientFill(dc, band, 2, &whole, 1, GRADIENT_FILL_RECT_V);
}

static void mountains(HDC dc) {
    TRIVERTEX peaks[5] = {{-40, 330, 0x2000, 0x5000, 0x2000, 0},
                          {150, 120, 0xe000, 0xe000, 0xf000, 0},
                          {360, 330, 0x1000, 0x4000, 0x1000, 0},
                          {430, 170, 0xc000, 0xc800, 0xd000, 0},
                          {700, 330, 0x3000, 0x6000, 0x2000, 0}};
    /* Indices into peaks: both triangles use vertex 2, so the slopes meet at (360, 330). */
    GRADIENT_TRIANGLE slopes[2] = {{0, 1, 2}, {2, 3, 4}};
    GradientFill(dc, peaks, 5, slopes, 2, GRADIENT_FILL_TRIANGLE);
    TRIVERTEX field[2] = {{0, 330, 0x3000, 0x8000, 0x2000, 0},
                          {640, 400, 0x1000, 0x3000, 0x0800, 0}};
    GRADIENT_RECT ground = {0, 1};
    GradientFill(dc, field, 2, &ground, 1, GRADIENT_FILL_RECT_H);
}

static void panel(HDC dc) {
    RECT outer = {380, 210, 620, 380};
    /* BF_ADJUST shrinks outer to the area inside the edge, two pixels a side, and the well and
       button are placed from that. */
    DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    RECT well = {outer.left + 10, outer.top + 10, outer.right - 10, outer.bottom - 50};
    DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &well, GetSysColorBrush(COLOR_WINDOW));

    /* Stripes only inside the well, and not in the box in its middle. */
    int saved = SaveDC(dc);
    IntersectClipRect(dc, well.left, well.top, well.right, well.bottom);
    /* Cuts a hole out of the clip just set, so it has to follow the intersection. */
    ExcludeClipRect(dc, well.left + 60, well.top + 20, well.right - 60, well.bottom - 20);
    HPEN blue = CreatePen(PS_SOLID, 3, RGB(40, 80, 200));
    HGDIOBJ old_pen = SelectObject(dc, blue);
    /* Stripes lean 120 to the right as they rise; starting 120 early lets the first one reach the
       well's top left corner. */
    for (int x = well.left - 120; x < well.right; x += 14) {
        MoveToEx(dc, x, well.bottom, NULL);
        LineTo(dc, x + 120, well.top);
    }
    SelectObject(dc, old_pen);
    DeleteObject(blue);
    /* Drops the clip, without which the button below the well would not appear. */
    RestoreDC(dc, saved);

    RECT button = {outer.left + 70, outer.bottom - 40, outer.right - 70, outer.bottom - 12};
    DrawEdge(dc, &button, EDGE_BUMP, BF_RECT | BF_SOFT | BF_MIDDLE);
    InflateRect(&button, -4, -4);
    /* Drawn in xor, so a second call on the same box would erase it. */
    DrawFocusRect(dc, &button);
}

static void etched_frames(HDC dc) {
    RECT r = {20, 345, 140, 390};
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    OffsetRect(&r, 130, 0);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE);
    OffsetRect(&r, 130, 0);
    DrawEdge(dc, &r, EDGE_RAISED, BF_TOPLEFT | BF_MONO);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    sky(dc);
    mountains(dc);
    panel(dc);
    etched_frames(dc);
    return 0;
}
