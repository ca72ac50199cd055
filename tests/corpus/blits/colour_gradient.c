/* Colour gradients computed into arrays and put on the window: a 24-bit bottom-up ramp with
 * SetDIBitsToDevice (its rows padded to four bytes), a part of it given as a band of scan lines,
 * a 32-bit top-down ramp stretched with StretchDIBits, mirrored by negative extents, and an
 * 8-bit grey ramp through a colour table. */
#include <vuro.h>

enum { RAMP_W = 101, RAMP_H = 60 };

static BYTE ramp24[RAMP_H][(RAMP_W * 3 + 3) & ~3];
static DWORD ramp32[32][64];
static BYTE grey8[16][16];

static void fill_ramps(void) {
    for (int y = 0; y < RAMP_H; ++y)
        for (int x = 0; x < RAMP_W; ++x) {
            BYTE* p = &ramp24[y][x * 3];
            p[0] = (BYTE)(x * 255 / (RAMP_W - 1)); /* blue */
            p[1] = (BYTE)(y * 255 / (RAMP_H - 1)); /* green */
            p[2] = (BYTE)(255 - x * 2);            /* red */
        }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ramp32[y][x] = (DWORD)((x * 4) << 16 | (y * 8) << 8 | 128);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) grey8[y][x] = (BYTE)(y * 16 + x);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    fill_ramps();

    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = RAMP_W;
    info.bmiHeader.biHeight = RAMP_H;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 10, 10, RAMP_W, RAMP_H, 0, 0, 0, RAMP_H, ramp24, &info, DIB_RGB_COLORS);
    /* Only scan lines 20 to 39 (counted from the bottom) handed over: the rest stays untouched. */
    SetDIBitsToDevice(dc, 130, 10, RAMP_W, RAMP_H, 0, 0, 20, 20, ramp24[20], &info, DIB_RGB_COLORS);
    /* A part of the source from its lower left corner, at an origin off the window's left. */
    SetDIBitsToDevice(dc, -20, 90, 60, 40, 10, 5, 0, RAMP_H, ramp24, &info, DIB_RGB_COLORS);

    /* The 24-bit ramp stretched three times wider and twice as tall. */
    StretchDIBits(dc, 250, 10, RAMP_W * 3, RAMP_H * 2, 0, 0, RAMP_W, RAMP_H, ramp24, &info,
                  DIB_RGB_COLORS, SRCCOPY);

    BITMAPINFO top_down = {0};
    top_down.bmiHeader = info.bmiHeader;
    top_down.bmiHeader.biWidth = 64;
    top_down.bmiHeader.biHeight = -32;
    top_down.bmiHeader.biBitCount = 32;
    StretchDIBits(dc, 10, 150, 192, 96, 0, 0, 64, 32, ramp32, &top_down, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, 412, 150, -192, 96, 0, 0, 64, 32, ramp32, &top_down, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, 420, 246, 192, -96, 0, 0, 64, 32, ramp32, &top_down, DIB_RGB_COLORS, SRCCOPY);
    /* Half of it, shrunk, and in a raster operation other than copying. */
    StretchDIBits(dc, 10, 260, 64, 32, 32, 0, 32, 32, ramp32, &top_down, DIB_RGB_COLORS, SRCINVERT);

    /* 8-bit greys: 256 colour table entries, each grey ramp square drawn 8 times bigger. */
    static struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } grey;
    grey.header = info.bmiHeader;
    grey.header.biWidth = 16;
    grey.header.biHeight = 16;
    grey.header.biBitCount = 8;
    for (int i = 0; i < 256; ++i) grey.colours[i] = (RGBQUAD){(BYTE)i, (BYTE)i, (BYTE)(255 - i), 0};
    StretchDIBits(dc, 250, 262, 128, 128, 0, 0, 16, 16, grey8, (BITMAPINFO*)&grey, DIB_RGB_COLORS,
                  SRCCOPY);
    SetDIBitsToDevice(dc, 400, 300, 16, 16, 0, 0, 0, 16, grey8, (BITMAPINFO*)&grey, DIB_RGB_COLORS);
    return 0;
}
