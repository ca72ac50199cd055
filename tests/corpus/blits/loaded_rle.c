/* Run-length compressed .bmp files and ones of the older 12-byte header, loaded with LoadImageA
 * and shown over a checkerboard: as bitmaps of the screen (the door, which the stream skips, is
 * black), as DIB sections (the door takes colour 0), at another size, zoomed; then a stream the
 * program spells out itself, drawn with SetDIBitsToDevice and StretchDIBits, which leave what
 * it skips as it was. */
#include <vuro.h>

static HBITMAP load(const char* name, int width, int height, UINT flags) {
    return (HBITMAP)LoadImageA(NULL, name, IMAGE_BITMAP, width, height, LR_LOADFROMFILE | flags);
}

static void show(HDC dc, HDC memory, HBITMAP picture, int x, int y, int zoom) {
    BITMAP size;
    GetObjectA(picture, sizeof size, &size);
    HGDIOBJ old = SelectObject(memory, picture);
    StretchBlt(dc, x, y, size.bmWidth * zoom, size.bmHeight * zoom, memory, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);
    SelectObject(memory, old);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 160));
    for (int y = 0; y < 400; y += 20)
        for (int x = (y / 20) % 2 * 20; x < 640; x += 40) {
            RECT r = {x, y, x + 20, y + 20};
            FillRect(dc, &r, light);
        }
    DeleteObject(light);

    HBITMAP pictures[] = {
        load("loaded_rle8.bmp", 0, 0, 0),    load("loaded_rle8.bmp", 0, 0, LR_CREATEDIBSECTION),
        load("loaded_rle4.bmp", 0, 0, 0),    load("loaded_rle4.bmp", 0, 0, LR_CREATEDIBSECTION),
        load("loaded_core8.bmp", 0, 0, 0),   load("loaded_core24.bmp", 0, 0, LR_CREATEDIBSECTION),
        load("loaded_rle8.bmp", 120, 80, 0),
    };
    for (int i = 0; i < 7; ++i)
        if (!pictures[i]) return 1;
    HDC memory = CreateCompatibleDC(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    show(dc, memory, pictures[0], 10, 10, 2);
    show(dc, memory, pictures[1], 120, 10, 2);
    show(dc, memory, pictures[2], 230, 10, 2);
    show(dc, memory, pictures[3], 340, 10, 2);
    show(dc, memory, pictures[4], 450, 10, 3);
    show(dc, memory, pictures[5], 450, 70, 3);
    show(dc, memory, pictures[6], 10, 90, 1);
    show(dc, memory, pictures[0], 140, 90, 4);
    DeleteDC(memory);
    for (int i = 0; i < 7; ++i) DeleteObject(pictures[i]);

    /* A stream of 16 x 8 pixels: a run of each colour, then literals, a move over a gap, and a
     * line that breaks off without an end. */
    static const unsigned char stream[] = {
        16, 1,  0, 0,                     /* row 0: sixteen of colour 1 */
        4,  2,  4, 3, 4, 4, 4,  5,  0, 0, /* row 1: four each of 2, 3, 4, 5 */
        0,  6,  6, 7, 8, 9, 10, 11, 0, 0, /* row 2: six literal colours */
        2,  12, 0, 2, 6, 2, 2,  13, 0, 0, /* row 3: two; a move 6 across and 2 up; row 5: two */
        20, 14, 0, 0,                     /* row 6: a run past the row's end */
        3,  9,                            /* row 7: cut short, never drawn */
    };
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info = {{sizeof(BITMAPINFOHEADER), 16, 8, 1, 8, BI_RLE8, sizeof stream, 0, 0, 16, 0}, {{0}}};
    static const COLORREF table[16] = {
        RGB(32, 64, 96),    RGB(0, 0, 128),   RGB(0, 0, 255),   RGB(64, 128, 255),
        RGB(128, 192, 255), RGB(255, 255, 0), RGB(255, 192, 0), RGB(0, 128, 0),
        RGB(0, 192, 0),     RGB(128, 0, 0),   RGB(192, 64, 0),  RGB(255, 255, 255),
        RGB(128, 128, 128), RGB(64, 0, 64),   RGB(255, 0, 255), RGB(0, 0, 0)};
    for (int i = 0; i < 16; ++i) {
        info.colours[i].rgbRed = GetRValue(table[i]);
        info.colours[i].rgbGreen = GetGValue(table[i]);
        info.colours[i].rgbBlue = GetBValue(table[i]);
    }
    SetDIBitsToDevice(dc, 360, 100, 16, 8, 0, 0, 0, 8, stream, (BITMAPINFO*)&info, DIB_RGB_COLORS);
    StretchDIBits(dc, 360, 120, 16 * 8, 8 * 8, 0, 0, 16, 8, stream, (BITMAPINFO*)&info,
                  DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, 500, 120, 16, 8, 0, 0, 16, 8, stream, (BITMAPINFO*)&info, DIB_RGB_COLORS,
                  SRCCOPY);
    StretchDIBits(dc, 360, 200, 16 * 16, 8 * 16, 0, 0, 16, 8, stream, (BITMAPINFO*)&info,
                  DIB_RGB_COLORS, SRCCOPY);
    return 0;
}
