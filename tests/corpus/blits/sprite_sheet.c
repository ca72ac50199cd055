/* A sheet of four 16 x 16 sprites in an 8-bit DIB with a colour table, drawn with StretchDIBits at
 * several sizes, mirrored by negative extents, and through a mask with SRCAND and SRCPAINT. */
#include <vuro.h>

enum { cell = 16, frames = 4 };

struct sheet_info {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
};

static unsigned char sheet[cell][cell * frames];
static unsigned char mask[cell][cell * frames];

/* Frame f: a ball whose notch turns a quarter each frame, index 1 body, 2 notch, 3 eye. */
static void make_sheet(void) {
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                int dx = 2 * x - 15, dy = 2 * y - 15;
                int inside = dx * dx + dy * dy <= 14 * 14;
                int notch = (f == 0 && dx > 4 && dy > -3 && dy < 3) ||
                            (f == 1 && dy > 4 && dx > -3 && dx < 3) ||
                            (f == 2 && dx < -4 && dy > -3 && dy < 3) ||
                            (f == 3 && dy < -4 && dx > -3 && dx < 3);
                int eye = x >= 9 && x <= 10 && y >= 4 && y <= 5;
                /* The DIB is bottom-up: its first row is the sprite's last. */
                unsigned char* at = &sheet[cell - 1 - y][f * cell + x];
                *at = !inside ? 0 : notch ? 2 : eye ? 3 : 1;
                mask[cell - 1 - y][f * cell + x] = inside ? 0 : 1;
            }
}

static void header(struct sheet_info* info) {
    ZeroMemory(info, sizeof *info);
    info->header.biSize = sizeof info->header;
    info->header.biWidth = cell * frames;
    info->header.biHeight = cell;
    info->header.biPlanes = 1;
    info->header.biBitCount = 8;
    info->header.biCompression = BI_RGB;
    info->header.biClrUsed = 4;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    make_sheet();

    struct sheet_info colour, black_and_white;
    header(&colour);
    colour.colours[1] = (RGBQUAD){0x00, 0xD0, 0xF0, 0};
    colour.colours[2] = (RGBQUAD){0x40, 0x20, 0xC0, 0};
    colour.colours[3] = (RGBQUAD){0x20, 0x20, 0x20, 0};
    header(&black_and_white);
    black_and_white.colours[1] = (RGBQUAD){0xFF, 0xFF, 0xFF, 0};

    RECT sky = {0, 0, 640, 400};
    HBRUSH blue = CreateSolidBrush(RGB(40, 60, 160));
    FillRect(dc, &sky, blue);
    SetStretchBltMode(dc, COLORONCOLOR);

    for (int f = 0; f < frames; ++f) {
        /* Each frame as it is, twice and three times as large. */
        StretchDIBits(dc, 10 + f * 20, 10, cell, cell, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(dc, 10 + f * 40, 40, 32, 32, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(dc, 10 + f * 56, 90, 48, 48, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCCOPY);
        /* Mirrored left to right and upside down. */
        StretchDIBits(dc, 10 + f * 56 + 47, 150, -48, 48, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(dc, 10 + f * 56, 210 + 47, 48, -48, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCCOPY);
        /* Over the sky without the square around it: the mask's white keeps the sky (SRCAND),
         * then the sprite, black around it, is or-ed in (SRCPAINT). */
        StretchDIBits(dc, 260 + f * 90, 280, 80, 80, f * cell, 0, cell, cell, mask,
                      (BITMAPINFO*)&black_and_white, DIB_RGB_COLORS, SRCAND);
        StretchDIBits(dc, 260 + f * 90, 280, 80, 80, f * cell, 0, cell, cell, sheet,
                      (BITMAPINFO*)&colour, DIB_RGB_COLORS, SRCPAINT);
    }
    /* The whole sheet as one row of scans with SetDIBitsToDevice. */
    SetDIBitsToDevice(dc, 300, 20, cell * frames, cell, 0, 0, 0, cell, sheet, (BITMAPINFO*)&colour,
                      DIB_RGB_COLORS);
    DeleteObject(blue);
    return 0;
}
