/* Figures in logical units of a scaled, moved mapping, then the library's figures in it. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, NULL);
    SetViewportExtEx(dc, 150, 75, NULL);
    SetViewportOrgEx(dc, 40, 30, NULL);

    /* A pen of width 0 stays one pixel wide whatever the mapping. */
    HPEN cyan = CreatePen(PS_SOLID, 0, RGB(0, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(192, 0, 0));
    HGDIOBJ old_pen = SelectObject(dc, cyan);
    HGDIOBJ old_brush = SelectObject(dc, red);
    Rectangle(dc, 0, 0, 100, 100);
    Ellipse(dc, 120, 0, 260, 100);
    MoveToEx(dc, 0, 150, NULL);
    LineTo(dc, 300, 200);
    RECT band = {0, 220, 200, 260};
    FillRect(dc, &band, red);

    /* Flipped: y grows upwards from the viewport origin. */
    SetViewportExtEx(dc, 100, -100, NULL);
    SetViewportOrgEx(dc, 450, 380, NULL);
    Rectangle(dc, 0, 0, 120, 80);
    circle(60, 200, 40, 6);
    ellipse(60, 200, 80, 20, 5);

    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(red);
    DeleteObject(cyan);
    return 0;
}
