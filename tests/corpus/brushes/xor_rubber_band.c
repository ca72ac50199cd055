/* A picture, then a rubber band dragged over it in xor (each rectangle drawn and drawn again, as
 * a drag does, the last one left), and every mix mode on a row of squares over stripes. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    /* The picture under the band. */
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    HBRUSH amber = CreateSolidBrush(RGB(255, 192, 0));
    HGDIOBJ old_brush = SelectObject(dc, teal);
    Ellipse(dc, 40, 40, 260, 200);
    SelectObject(dc, amber);
    Rectangle(dc, 180, 100, 380, 230);

    /* The drag: every step erases the last rectangle and draws the next. */
    HPEN band = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, band);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_XORPEN);
    RECT last = {0, 0, 0, 0};
    for (int i = 0; i < 40; ++i) {
        if (i) Rectangle(dc, last.left, last.top, last.right, last.bottom);
        last.left = 30;
        last.top = 30;
        last.right = 60 + i * 8;
        last.bottom = 50 + i * 5;
        Rectangle(dc, last.left, last.top, last.right, last.bottom);
    }
    /* An inverted cross-hair and an xor ellipse over the picture. */
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 0, 150, NULL);
    LineTo(dc, 640, 150);
    MoveToEx(dc, 300, 0, NULL);
    LineTo(dc, 300, 260);
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, teal);
    Ellipse(dc, 220, 60, 420, 200);

    /* Stripes of four colours, and over them a square in each of the 16 modes. */
    SetROP2(dc, R2_COPYPEN);
    static const COLORREF stripes[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                        RGB(200, 200, 200)};
    for (int i = 0; i < 4; ++i) {
        RECT stripe = {0, 280 + i * 30, 640, 310 + i * 30};
        HBRUSH b = CreateSolidBrush(stripes[i]);
        FillRect(dc, &stripe, b);
        DeleteObject(b);
    }
    HPEN orange_pen = CreatePen(PS_SOLID, 1, RGB(255, 128, 0));
    SelectObject(dc, orange_pen);
    SelectObject(dc, amber);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SetROP2(dc, mode);
        Rectangle(dc, 10 + (mode - 1) * 39, 270, 44 + (mode - 1) * 39, 390);
        SetPixelV(dc, 27 + (mode - 1) * 39, 265, RGB(255, 255, 255));
    }
    SetROP2(dc, R2_COPYPEN);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(orange_pen);
    DeleteObject(band);
    DeleteObject(teal);
    DeleteObject(amber);
    return 0;
}
