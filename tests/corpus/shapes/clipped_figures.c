/* Figures drawn through a clip region made of two rectangles, then through its complement. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HRGN left = CreateRectRgn(40, 40, 260, 200);
    HRGN right = CreateRectRgn(200, 120, 420, 300);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, left, right, RGN_OR);
    SelectClipRgn(dc, both);

    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HGDIOBJ old_brush = SelectObject(dc, teal);
    HGDIOBJ old_pen = SelectObject(dc, yellow);
    Ellipse(dc, 20, 20, 440, 320);
    for (int x = 0; x < 640; x += 16) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, 640 - x, 400);
    }

    /* Everything but the two rectangles: the rest of the window. */
    HRGN all = CreateRectRgn(0, 0, 640, 400);
    CombineRgn(all, all, both, RGN_DIFF);
    SelectClipRgn(dc, all);
    RECT stripe = {0, 250, 640, 270};
    FillRect(dc, &stripe, (HBRUSH)GetStockObject(WHITE_BRUSH));
    circle(300, 200, 120, 2);

    SelectClipRgn(dc, NULL);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(yellow);
    DeleteObject(teal);
    DeleteObject(all);
    DeleteObject(both);
    DeleteObject(right);
    DeleteObject(left);
    return 0;
}
