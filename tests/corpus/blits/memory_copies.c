/* A tile drawn in a memory DC, copied onto the window several times, with raster operations. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HDC tile_dc = CreateCompatibleDC(dc);
    HBITMAP tile = CreateCompatibleBitmap(dc, 64, 64);
    HGDIOBJ old_bitmap = SelectObject(tile_dc, tile);

    RECT all = {0, 0, 64, 64};
    FillRect(tile_dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old_brush = SelectObject(tile_dc, blue);
    HGDIOBJ old_pen = SelectObject(tile_dc, GetStockObject(WHITE_PEN));
    Ellipse(tile_dc, 4, 4, 60, 60);
    Rectangle(tile_dc, 24, 24, 40, 40);

    for (int i = 0; i < 8; ++i) BitBlt(dc, 10 + i * 70, 10, 64, 64, tile_dc, 0, 0, SRCCOPY);

    RECT stripe = {0, 120, 640, 220};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &stripe, red);
    BitBlt(dc, 10, 140, 64, 64, tile_dc, 0, 0, SRCPAINT);
    BitBlt(dc, 90, 140, 64, 64, tile_dc, 0, 0, SRCAND);
    BitBlt(dc, 170, 140, 64, 64, tile_dc, 0, 0, SRCINVERT);
    BitBlt(dc, 250, 140, 64, 64, tile_dc, 0, 0, NOTSRCCOPY);
    BitBlt(dc, 330, 140, 64, 64, NULL, 0, 0, DSTINVERT);
    BitBlt(dc, 410, 140, 64, 64, tile_dc, 0, 0, BLACKNESS);
    BitBlt(dc, 490, 140, 64, 64, tile_dc, 0, 0, WHITENESS);

    /* A part of the tile, and copies that reach past the window's edges. */
    BitBlt(dc, 10, 260, 32, 32, tile_dc, 16, 16, SRCCOPY);
    BitBlt(dc, 600, 360, 64, 64, tile_dc, 0, 0, SRCCOPY);
    BitBlt(dc, -32, 300, 64, 64, tile_dc, 0, 0, SRCCOPY);

    /* From the window into a second memory DC and back. */
    HDC copy_dc = CreateCompatibleDC(dc);
    HBITMAP copy = CreateCompatibleBitmap(dc, 200, 100);
    HGDIOBJ old_copy = SelectObject(copy_dc, copy);
    BitBlt(copy_dc, 0, 0, 200, 100, dc, 0, 120, SRCCOPY);
    BitBlt(dc, 200, 280, 200, 100, copy_dc, 0, 0, SRCCOPY);

    SelectObject(copy_dc, old_copy);
    DeleteObject(copy);
    DeleteDC(copy_dc);
    SelectObject(tile_dc, old_pen);
    SelectObject(tile_dc, old_brush);
    SelectObject(tile_dc, old_bitmap);
    DeleteObject(blue);
    DeleteObject(red);
    DeleteObject(tile);
    DeleteDC(tile_dc);
    return 0;
}
