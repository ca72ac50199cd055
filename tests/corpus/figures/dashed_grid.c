/* A graph paper grid: dotted minor lines, dashed major lines with their gaps painted in the
 * background colour, and dash-dot axes. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;

    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 128, 0));
    HGDIOBJ old_pen = SelectObject(dc, dotted);
    SetBkMode(dc, TRANSPARENT);
    /* Minor lines sit at 10, 30, 50 and so on, so they never coincide with the major lines at
       multiples of 100. */
    for (int x = 10; x < 640; x += 20) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, x, 400);
    }
    for (int y = 10; y < 400; y += 20) {
        MoveToEx(dc, 0, y, NULL);
        LineTo(dc, 640, y);
    }

    HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 255, 0));
    SelectObject(dc, dashed);
    /* In OPAQUE mode the gaps overwrite the dotted lines they cross. */
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 128));
    for (int x = 0; x < 640; x += 100) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, x, 400);
    }
    for (int y = 0; y < 400; y += 100) {
        MoveToEx(dc, 0, y, NULL);
        LineTo(dc, 640, y);
    }

    /* Width 0 still gives a one-pixel line, which a CreatePen dash style needs. */
    HPEN axes = CreatePen(PS_DASHDOTDOT, 0, RGB(255, 255, 0));
    SelectObject(dc, axes);
    SetBkMode(dc, TRANSPARENT);
    /* One unbroken path: along y = 200, back along y = 210 to x = 320, up, then slanting down to
       (330, 380). */
    POINT cross[] = {{20, 200}, {620, 200}, {620, 210}, {320, 210}, {320, 20}, {330, 380}};
    Polyline(dc, cross, 6);

    HPEN dash_dot = CreatePen(PS_DASHDOT, 0, RGB(255, 128, 0));
    SelectObject(dc, dash_dot);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 40, 40, 250, 160);
    /* The arc direction also governs Rectangle, so this outline's dashes run clockwise, while the
       first one's ran in the default counterclockwise direction. */
    SetArcDirection(dc, AD_CLOCKWISE);
    Rectangle(dc, 390, 240, 600, 360);

    SelectObject(dc, old_pen);
    DeleteObject(dotted);
    DeleteObject(dashed);
    DeleteObject(axes);
    DeleteObject(dash_dot);
    return 0;
}
