/* A plot of two functions under MM_ISOTROPIC with the y axis turned up: a dashed grid, axes
 * through the origin moved to the middle of the window, a sine as one Polyline, a parabola as
 * points joined with PolylineTo from the current position, and a marker box at each root. */
#include <vuro.h>

/* sin(x) for x in thousandths of a radian, in thousandths, from a short series: no libm needed
 * and every machine computes the same curve. */
static int sine_milli(int x) {
    while (x > 3142) x -= 6283;
    while (x < -3142) x += 6283;
    long long t = x;
    long long t3 = t * t / 1000 * t / 1000;
    long long t5 = t3 * t / 1000 * t / 1000;
    long long t7 = t5 * t / 1000 * t / 1000;
    return (int)(t - t3 / 6 + t5 / 120 - t7 / 5040);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    RECT all = {0, 0, 640, 400};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));

    /* One logical unit is a hundredth; 8 units across and 5 up fit the window. */
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 800, 500, NULL);
    SetViewportExtEx(dc, 640, -400, NULL);
    SetViewportOrgEx(dc, 320, 200, NULL);

    HPEN grid = CreatePen(PS_DOT, 1, RGB(160, 160, 160));
    HGDIOBJ old_pen = SelectObject(dc, grid);
    SetBkMode(dc, TRANSPARENT);
    for (int x = -400; x <= 400; x += 50) {
        MoveToEx(dc, x, -250, NULL);
        LineTo(dc, x, 250);
    }
    for (int y = -250; y <= 250; y += 50) {
        MoveToEx(dc, -400, y, NULL);
        LineTo(dc, 400, y);
    }

    HPEN axis = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    SelectObject(dc, axis);
    MoveToEx(dc, -390, 0, NULL);
    LineTo(dc, 390, 0);
    MoveToEx(dc, 0, -240, NULL);
    LineTo(dc, 0, 240);
    /* Arrow heads as filled triangles. */
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    POINT right_head[3] = {{390, 8}, {390, -8}, {400, 0}};
    POINT up_head[3] = {{-8, 240}, {8, 240}, {0, 250}};
    Polygon(dc, right_head, 3);
    Polygon(dc, up_head, 3);

    /* The sine, 2 units high, as one Polyline of 161 points. */
    static POINT wave[161];
    for (int i = 0; i <= 160; ++i) {
        int x = -400 + i * 5;
        wave[i].x = x;
        wave[i].y = 2 * sine_milli(x * 10) / 10;
    }
    HPEN blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    SelectObject(dc, blue);
    Polyline(dc, wave, 161);

    /* The parabola y = x^2 / 2 - 1, from the current position. */
    HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    SelectObject(dc, red);
    static POINT curve[40];
    int count = 0;
    for (int x = -190; x <= 200; x += 10) curve[count++] = (POINT){x, x * x / 200 - 100};
    MoveToEx(dc, -200, 100, NULL);
    PolylineTo(dc, curve, count);

    /* A box at each root of the parabola, drawn with the box's corners in the other order. */
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, -131, -10, -151, 10);
    Rectangle(dc, 151, 10, 131, -10);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, NULL);
    DeleteObject(grid);
    DeleteObject(axis);
    DeleteObject(blue);
    DeleteObject(red);
    return 0;
}
