/* Pixels set one by one and rectangles of the selected brush blitted with PatBlt. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2)
            SetPixel(dc, 20 + x + (y / 2) % 2, 20 + y, RGB(x * 4, y * 4, 128));

    HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
    HGDIOBJ old_brush = SelectObject(dc, orange);
    PatBlt(dc, 120, 20, 100, 60, PATCOPY);
    PatBlt(dc, 160, 40, 100, 60, PATINVERT);
    PatBlt(dc, 200, 60, 100, 60, DSTINVERT);
    PatBlt(dc, 240, 80, 40, 20, BLACKNESS);
    PatBlt(dc, 320, 20, 60, 60, WHITENESS);
    PatBlt(dc, 340, 40, 20, 20, PATCOPY);
    /* Negative sizes reach to the left and up from the point. */
    PatBlt(dc, 500, 120, -80, -60, PATCOPY);

    /* What GetPixel reads back, drawn again further down. */
    for (int x = 0; x < 64; ++x) {
        COLORREF c = GetPixel(dc, 20 + x, 20 + x / 2 * 2);
        for (int y = 0; y < 8; ++y) SetPixel(dc, 20 + x, 200 + y, c);
    }
    SelectObject(dc, old_brush);
    DeleteObject(orange);
    return 0;
}
