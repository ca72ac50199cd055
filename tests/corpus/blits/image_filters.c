/* Filters over a picture read back from the window: figures drawn, copied into a bitmap, their
 * pixels fetched with GetDIBits as 24-bit bottom-up rows, turned grey, brightened (min and max
 * keep each channel in range) and edge-detected, then written back with SetDIBits and shown
 * beside the original; and a patch recoloured pixel by pixel with GetPixel and SetPixelV. */
#include <stdlib.h>
#include <vuro.h>

enum { W = 150, H = 110, STRIDE = (W * 3 + 3) & ~3 };

static void draw_original(HDC dc) {
    RECT sky = {10, 10, 10 + W, 10 + H};
    HBRUSH blue = CreateSolidBrush(RGB(70, 130, 220));
    FillRect(dc, &sky, blue);
    HBRUSH sun = CreateSolidBrush(RGB(255, 210, 40));
    HGDIOBJ old_brush = SelectObject(dc, sun);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, 110, 20, 145, 55);
    HBRUSH grass = CreateSolidBrush(RGB(40, 160, 60));
    SelectObject(dc, grass);
    POINT hill[4] = {{10, 120}, {60, 70}, {120, 95}, {160, 120}};
    Polygon(dc, hill, 4);
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
    SelectObject(dc, red);
    Rectangle(dc, 40, 80, 70, 105);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(red);
    DeleteObject(grass);
    DeleteObject(sun);
    DeleteObject(blue);
}

static BYTE* pixel(BYTE* rows, int x, int y) {
    return rows + (H - 1 - y) * STRIDE + x * 3;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    draw_original(dc);

    HDC memory = CreateCompatibleDC(dc);
    HBITMAP copy = CreateCompatibleBitmap(dc, W, H);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, W, H, dc, 10, 10, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = W;
    info.bmiHeader.biHeight = H;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    BYTE* rows = malloc((size_t)STRIDE * H);
    BYTE* out = malloc((size_t)STRIDE * H);
    GetDIBits(memory, copy, 0, H, rows, &info, DIB_RGB_COLORS);

    /* Grey, by the usual weights, shown below the original. */
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            BYTE* p = pixel(rows, x, y);
            BYTE* q = pixel(out, x, y);
            int grey = (p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000;
            q[0] = q[1] = q[2] = (BYTE)grey;
        }
    SetDIBits(memory, copy, 0, H, out, &info, DIB_RGB_COLORS);
    SelectObject(memory, copy);
    BitBlt(dc, 10, 140, W, H, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);

    /* Brighter, each channel kept within 0 to 255. */
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                int v = pixel(rows, x, y)[c] * 3 / 2 + 20;
                pixel(out, x, y)[c] = (BYTE)max(0, min(255, v));
            }
    SetDIBitsToDevice(dc, 180, 10, W, H, 0, 0, 0, H, out, &info, DIB_RGB_COLORS);

    /* Edges: the largest difference to the right and lower neighbours, white on black. */
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int edge = 0;
            for (int c = 0; c < 3; ++c) {
                int here = pixel(rows, x, y)[c];
                if (x + 1 < W) edge = max(edge, abs(here - pixel(rows, x + 1, y)[c]));
                if (y + 1 < H) edge = max(edge, abs(here - pixel(rows, x, y + 1)[c]));
            }
            BYTE v = (BYTE)(edge > 40 ? 255 : 0);
            BYTE* q = pixel(out, x, y);
            q[0] = q[1] = q[2] = v;
        }
    StretchDIBits(dc, 180, 140, W * 2, H * 2, 0, 0, W, H, out, &info, DIB_RGB_COLORS, SRCCOPY);

    /* A patch of the original with red and blue swapped, one pixel at a time. */
    for (int y = 80; y < 120; ++y)
        for (int x = 500; x < 600; ++x) {
            COLORREF c = GetPixel(dc, x - 460, y - 20);
            SetPixelV(dc, x, y, RGB(GetBValue(c), GetGValue(c), GetRValue(c)));
        }
    /* Reading outside the window gives CLR_INVALID: those pixels are painted magenta. */
    for (int x = 630; x < 640; ++x) {
        COLORREF c = GetPixel(dc, x + 20, 5);
        SetPixelV(dc, x, 5, c == CLR_INVALID ? RGB(255, 0, 255) : RGB(0, 255, 0));
    }

    free(out);
    free(rows);
    DeleteDC(memory);
    DeleteObject(copy);
    return 0;
}
