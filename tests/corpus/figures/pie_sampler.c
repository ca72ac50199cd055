/* 300 pies from a fixed pseudo-random sequence, one in each cell of a 20 x 15 grid: ellipses of
 * many shapes, rays from anywhere around them (the centre itself now and then), both
 * directions, brushes of four colours or none, a one-pixel pen mostly, solid or styled, and now and
 * then a wide one. */
#include <vuro.h>

static unsigned int seed = 1234577u;

/* A number from 0 to n - 1. */
static int next(int n) {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (unsigned int)n);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const COLORREF inks[4] = {RGB(255, 255, 255), RGB(255, 220, 0), RGB(0, 220, 255),
                                     RGB(255, 90, 160)};
    static const COLORREF fills[4] = {RGB(40, 90, 200), RGB(20, 140, 60), RGB(160, 40, 40),
                                      RGB(110, 60, 150)};
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int cell = 0; cell < 300; ++cell) {
        const int cell_x = (cell % 20) * 32, cell_y = (cell / 20) * 26;
        const int width = 3 + next(26), height = 3 + next(20);
        const int left = cell_x + 1 + next(31 - width), top = cell_y + 1 + next(25 - height);
        const int cx = left + width / 2, cy = top + height / 2;
        int xs = left - 12 + next(width + 24), ys = top - 12 + next(height + 24);
        int xe = left - 12 + next(width + 24), ye = top - 12 + next(height + 24);
        if (next(12) == 0) xs = cx, ys = cy;
        if (next(12) == 0) xe = cx, ye = cy;
        const int pen_width = next(4) == 0 ? 2 + next(3) : 1;
        static const int styles[6] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
        const int style = pen_width == 1 ? styles[next(6)] : PS_SOLID;
        HPEN pen = CreatePen(style, pen_width, inks[next(4)]);
        SelectObject(dc, pen);
        const int fill = next(5);
        HBRUSH brush = fill < 4 ? CreateSolidBrush(fills[fill]) : NULL;
        SelectObject(dc, brush ? (HGDIOBJ)brush : GetStockObject(NULL_BRUSH));
        SetArcDirection(dc, next(2) ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        HRGN clip = CreateRectRgn(cell_x, cell_y, cell_x + 32, cell_y + 26);
        SelectClipRgn(dc, clip);
        Pie(dc, left, top, left + width, top + height, xs, ys, xe, ye);
        SelectClipRgn(dc, NULL);
        DeleteObject(clip);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(pen);
        if (brush) DeleteObject(brush);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    return 0;
}
