/* A .bmp file loaded with LoadImageA and shown with BitBlt: as it is, scaled on loading, and as a
 * DIB section whose pixels the program then changes. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBITMAP picture =
        (HBITMAP)LoadImageA(NULL, "loaded_bitmap.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    HBITMAP large =
        (HBITMAP)LoadImageA(NULL, "loaded_bitmap.bmp", IMAGE_BITMAP, 144, 96, LR_LOADFROMFILE);
    HBITMAP section = (HBITMAP)LoadImageA(NULL, "loaded_bitmap.bmp", IMAGE_BITMAP, 0, 0,
                                          LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!picture || !large || !section) return 1;

    BITMAP size;
    GetObjectA(picture, sizeof size, &size);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture);
    for (int i = 0; i < 4; ++i)
        BitBlt(dc, 20 + i * (size.bmWidth + 10), 20, size.bmWidth, size.bmHeight, memory, 0, 0,
               SRCCOPY);
    SelectObject(memory, large);
    BitBlt(dc, 20, 100, 144, 96, memory, 0, 0, SRCCOPY);

    /* The section's first memory row is the picture's bottom row (the file is bottom-up). */
    DIBSECTION ds;
    GetObjectA(section, sizeof ds, &ds);
    unsigned char* bits = (unsigned char*)ds.dsBm.bmBits;
    for (int x = 0; x < ds.dsBm.bmWidth; ++x) {
        bits[x * 3] = 0xFF;     /* blue */
        bits[x * 3 + 1] = 0x00; /* green */
        bits[x * 3 + 2] = 0xFF; /* red */
    }
    GdiFlush();
    SelectObject(memory, section);
    BitBlt(dc, 200, 100, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 300, 100, size.bmWidth * 3, size.bmHeight * 3, memory, 0, 0, size.bmWidth,
               size.bmHeight, SRCCOPY);

    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
    DeleteObject(large);
    DeleteObject(section);
    return 0;
}
