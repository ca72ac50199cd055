/* A Mandelbrot set computed straight into a DIB section's pixels, shown with BitBlt and a part of
 * it zoomed with StretchBlt. Fixed-point arithmetic, so every machine computes the same set. */
#include <vuro.h>

enum { width = 320, height = 200, most_steps = 64 };

static unsigned colour_of(int steps) {
    if (steps == most_steps) return 0x000000;
    return (unsigned)((steps * 4) & 0xFF) << 16 | (unsigned)((steps * 16) & 0xFF) << 8 |
           (unsigned)(255 - steps * 3);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;

    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; /* bottom-up: memory row 0 is the picture's last row */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    unsigned* pixels = (unsigned*)bits;

    /* c = x0 + y0 i in 16.16 fixed point, over -2.25 .. 0.75 across and -1 .. 1 down. */
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            long long cx = -147456 + (long long)x * 196608 / width;
            long long cy = -65536 + (long long)y * 131072 / height;
            long long zx = 0, zy = 0;
            int steps = 0;
            while (steps < most_steps && zx * zx + zy * zy < (4LL << 32)) {
                long long next = ((zx * zx - zy * zy) >> 16) + cx;
                zy = ((2 * zx * zy) >> 16) + cy;
                zx = next;
                ++steps;
            }
            pixels[(height - 1 - y) * width + x] = colour_of(steps);
        }
    }
    GdiFlush(); /* the program's writes are done before GDI reads the pixels */

    HDC section_dc = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(section_dc, section);
    BitBlt(dc, 0, 0, width, height, section_dc, 0, 0, SRCCOPY);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 320, 0, 320, 200, section_dc, 160, 60, 80, 50, SRCCOPY);
    /* The whole set shrunk to a quarter, and mirrored upside down. */
    StretchBlt(dc, 0, 200, 160, 100, section_dc, 0, 0, width, height, SRCCOPY);
    StretchBlt(dc, 160, 399, 160, -100, section_dc, 0, 0, width, height, SRCCOPY);

    SelectObject(section_dc, old);
    DeleteDC(section_dc);
    DeleteObject(section);
    return 0;
}
