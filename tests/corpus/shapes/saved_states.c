/* Drawing state saved and restored around parts of a picture: nested SaveDC calls with a clip
 * rectangle, an excluded hole and a moved origin in each, RestoreDC by a saved number and by -1,
 * and a clip region moved with OffsetClipRgn and selected with SelectClipRgn's modes. */
#include <vuro.h>

static void stripes(HDC dc, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 3, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    for (int x = -400; x < 640; x += 12) {
        MoveToEx(dc, x, 0, NULL);
        LineTo(dc, x + 400, 400);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    stripes(dc, RGB(40, 40, 90));

    int outer = SaveDC(dc);
    IntersectClipRect(dc, 20, 20, 300, 200);
    SetViewportOrgEx(dc, 10, 10, NULL);
    stripes(dc, RGB(200, 200, 0));

    SaveDC(dc);
    ExcludeClipRect(dc, 60, 50, 160, 120); /* logical: moved by the origin */
    HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
    HGDIOBJ old_brush = SelectObject(dc, red);
    Ellipse(dc, 0, 0, 250, 220);
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 255, 0));
    SelectObject(dc, hatch);

    SaveDC(dc);
    IntersectClipRect(dc, 100, 0, 400, 400);
    Rectangle(dc, 80, 140, 350, 260);
    RestoreDC(dc, -1); /* back to the hatch and the hole */
    Rectangle(dc, 20, 150, 90, 250);
    RestoreDC(dc, outer); /* back to no clip, the origin at 0, the stock brush */

    /* After the restore, the red brush is no longer selected: this frame gets the white one. */
    Rectangle(dc, 330, 20, 400, 80);

    /* A region of two boxes, moved, then combined into the clip with each mode in turn. */
    HRGN two = CreateRectRgn(0, 0, 60, 60);
    HRGN other = CreateRectRgn(40, 40, 100, 100);
    CombineRgn(two, two, other, RGN_OR);
    static const int modes[4] = {RGN_COPY, RGN_AND, RGN_DIFF, RGN_XOR};
    for (int i = 0; i < 4; ++i) {
        SelectClipRgn(dc, NULL);
        IntersectClipRect(dc, 330 + i * 75, 110, 330 + i * 75 + 70, 200);
        HRGN moved = CreateRectRgn(0, 0, 1, 1);
        CombineRgn(moved, two, NULL, RGN_COPY);
        OffsetRgn(moved, 320 + i * 75, 100);
        ExtSelectClipRgn(dc, moved, modes[i]);
        DeleteObject(moved);
        stripes(dc, RGB(0, 200, 255));
    }
    /* The whole clip moved down by OffsetClipRgn, and drawn again. */
    OffsetClipRgn(dc, 0, 120);
    stripes(dc, RGB(255, 128, 0));
    SelectClipRgn(dc, NULL);

    /* A clip rectangle given with its corners swapped, and an empty one. */
    SaveDC(dc);
    IntersectClipRect(dc, 200, 390, 20, 230);
    stripes(dc, RGB(255, 255, 255));
    RestoreDC(dc, -1);
    SaveDC(dc);
    IntersectClipRect(dc, 250, 300, 250, 380);
    stripes(dc, RGB(255, 0, 255));
    RestoreDC(dc, -1);

    SelectObject(dc, old_brush);
    DeleteObject(two);
    DeleteObject(other);
    DeleteObject(hatch);
    DeleteObject(red);
    return 0;
}
