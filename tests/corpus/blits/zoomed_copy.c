/* Figures drawn on the window, then a part of them zoomed with StretchBlt in each stretch mode,
 * and the whole shrunk with the modes that merge pixels. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    RECT panel = {0, 0, 160, 100};
    FillRect(dc, &panel, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old_pen = SelectObject(dc, red);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int i = 0; i < 6; ++i) Ellipse(dc, 10 + i * 6, 10 + i * 4, 150 - i * 6, 90 - i * 4);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int x = 0; x < 160; x += 7) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, 159 - x, 99);
    }
    SetPixel(dc, 80, 50, RGB(0, 0, 255));

    /* A 40 x 25 part, four times as large, in each mode: only HALFTONE differs when enlarging. */
    static const int modes[4] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};
    for (int m = 0; m < 4; ++m) {
        SetStretchBltMode(dc, modes[m]);
        StretchBlt(dc, 160 + (m % 2) * 160, (m / 2) * 100, 160, 100, dc, 60, 38, 40, 25, SRCCOPY);
    }
    /* The panel shrunk to a quarter: black lines survive BLACKONWHITE, white gaps WHITEONBLACK. */
    for (int m = 0; m < 3; ++m) {
        SetStretchBltMode(dc, modes[m]);
        StretchBlt(dc, 480, m * 40, 40, 25, dc, 0, 0, 160, 100, SRCCOPY);
        StretchBlt(dc, 530, m * 40, 53, 33, dc, 0, 0, 160, 100, SRCCOPY);
    }
    /* Mirrored copies: by a negative destination width, and by a negative source height. */
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 159, 200, -160, 100, dc, 0, 0, 160, 100, SRCCOPY);
    StretchBlt(dc, 160, 200, 160, 100, dc, 0, 99, 160, -100, SRCCOPY);
    /* An inverting copy and one through the brush. */
    StretchBlt(dc, 320, 200, 200, 125, dc, 0, 0, 160, 100, NOTSRCCOPY);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 160, 0));
    HGDIOBJ before_hatch = SelectObject(dc, hatch);
    StretchBlt(dc, 520, 200, 120, 75, dc, 0, 0, 160, 100, MERGECOPY);
    SelectObject(dc, before_hatch);

    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(hatch);
    DeleteObject(red);
    return 0;
}
