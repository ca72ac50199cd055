/* A chess board: the dark squares blitted with PatBlt from a solid brush, the light ones from a
 * monochrome pattern brush, a frame of PatBlt strips with negative widths and heights, the last
 * move marked by inverting its squares, and a pattern brush whose origin is moved per square. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH dark = CreateSolidBrush(RGB(120, 70, 30));
    static const WORD grain[8] = {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00};
    HBITMAP grain_bits = CreateBitmap(8, 8, 1, 1, grain);
    HBRUSH light = CreatePatternBrush(grain_bits);
    SetTextColor(dc, RGB(200, 170, 120));
    SetBkColor(dc, RGB(240, 220, 180));

    const int left = 40, top = 20, square = 44;
    HGDIOBJ old_brush = SelectObject(dc, dark);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            SelectObject(dc, (row + column) % 2 ? dark : light);
            PatBlt(dc, left + column * square, top + row * square, square, square, PATCOPY);
        }

    /* The frame: four strips, two of them given from their far corner with negative extents. */
    HBRUSH wood = CreateSolidBrush(RGB(60, 30, 10));
    SelectObject(dc, wood);
    int side = 8 * square;
    PatBlt(dc, left - 8, top - 8, side + 16, 8, PATCOPY);
    PatBlt(dc, left + side + 8, top + side + 8, -(side + 16), -8, PATCOPY);
    PatBlt(dc, left - 8, top + side, 8, -side, PATCOPY);
    PatBlt(dc, left + side + 8, top, -8, side, PATCOPY);

    /* The last move, from e2 to e4: both squares inverted, then one of them framed in xor. */
    PatBlt(dc, left + 4 * square, top + 6 * square, square, square, DSTINVERT);
    PatBlt(dc, left + 4 * square, top + 4 * square, square, square, DSTINVERT);
    HBRUSH marker = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, marker);
    PatBlt(dc, left + 4 * square + 4, top + 4 * square + 4, square - 8, square - 8, PATINVERT);

    /* A panel of hatched tiles beside the board, each with the brush origin at its own corner,
     * and a strip painted with the raster operations that mix the brush and the screen. */
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
    SetBkColor(dc, RGB(255, 255, 255));
    SelectObject(dc, hatch);
    for (int i = 0; i < 6; ++i) {
        int x = 440 + (i % 2) * 90, y = 20 + (i / 2) * 70;
        SetBrushOrgEx(dc, x % 8 + i, y % 8, NULL);
        PatBlt(dc, x, y, 80, 60, PATCOPY);
    }
    SetBrushOrgEx(dc, 0, 0, NULL);
    static const DWORD mixes[5] = {PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS};
    SelectObject(dc, marker);
    for (int i = 0; i < 5; ++i) PatBlt(dc, 440 + i * 36, 240, 30, 60, mixes[i]);
    SelectObject(dc, light);
    PatBlt(dc, 440, 320, 180, 60, PATCOPY);
    SelectObject(dc, marker);
    PatBlt(dc, 460, 330, 140, 40, PATINVERT);

    SelectObject(dc, old_brush);
    DeleteObject(hatch);
    DeleteObject(marker);
    DeleteObject(wood);
    DeleteObject(light);
    DeleteObject(grain_bits);
    DeleteObject(dark);
    return 0;
}
