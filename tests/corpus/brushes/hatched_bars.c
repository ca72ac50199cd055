/* A bar chart with a hatch for each bar, solid and patterned bars beside, the brush origin
 * moved for one row of them and the background mode changed for another. */
#include <vuro.h>

static void bar(HDC dc, int x, int height, HBRUSH brush) {
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, x, 180 - height, x + 40, 181);
    SelectObject(dc, old);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const int heights[6] = {60, 110, 80, 150, 40, 130};
    HBRUSH hatches[6];
    for (int style = 0; style < 6; ++style)
        hatches[style] = CreateHatchBrush(style, RGB(40 * style, 255 - 30 * style, 160));

    /* The first row: hatches on the white background of OPAQUE mode. */
    SetBkColor(dc, RGB(255, 255, 255));
    for (int i = 0; i < 6; ++i) bar(dc, 20 + i * 50, heights[i], hatches[i]);

    /* The second row, lower: TRANSPARENT over a dark band, the origin moved by (3, 5). */
    RECT band = {320, 20, 640, 190};
    HBRUSH navy = CreateSolidBrush(RGB(0, 0, 96));
    FillRect(dc, &band, navy);
    SetBkMode(dc, TRANSPARENT);
    SetBrushOrgEx(dc, 3, 5, NULL);
    for (int i = 0; i < 6; ++i) bar(dc, 330 + i * 50, heights[5 - i], hatches[i]);
    SetBrushOrgEx(dc, 0, 0, NULL);
    SetBkMode(dc, OPAQUE);

    /* Hatched FillRect and a flood fill with a hatch, on a red background colour. */
    SetBkColor(dc, RGB(200, 0, 0));
    RECT strip = {20, 200, 300, 240};
    FillRect(dc, &strip, hatches[HS_DIAGCROSS]);
    HPEN wall = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HGDIOBJ old_pen = SelectObject(dc, wall);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 320, 200, 480, 300);
    SelectObject(dc, hatches[HS_CROSS]);
    ExtFloodFill(dc, 400, 250, RGB(255, 255, 0), FLOODFILLBORDER);
    SelectObject(dc, old_pen);

    /* Pattern brushes: a monochrome 8 x 8 checker in the text and background colours, and a
     * colour 4 x 4 tile drawn in its own colours. */
    static const WORD checker[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH mono_brush = CreatePatternBrush(mono);
    DeleteObject(mono);
    SetTextColor(dc, RGB(0, 128, 255));
    SetBkColor(dc, RGB(255, 240, 200));
    RECT checks = {20, 260, 300, 390};
    FillRect(dc, &checks, mono_brush);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP tile = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old_tile = SelectObject(memory, tile);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(memory, x, y, RGB(60 * x, 60 * y, 200));
    SelectObject(memory, old_tile);
    DeleteDC(memory);
    LOGBRUSH look = {BS_PATTERN, 0, (ULONG_PTR)tile};
    HBRUSH tile_brush = CreateBrushIndirect(&look);
    SelectObject(dc, tile_brush);
    Ellipse(dc, 500, 210, 630, 390);

    SelectObject(dc, old_brush);
    DeleteObject(tile_brush);
    DeleteObject(tile);
    DeleteObject(mono_brush);
    DeleteObject(wall);
    DeleteObject(navy);
    for (int style = 0; style < 6; ++style) DeleteObject(hatches[style]);
    return 0;
}
