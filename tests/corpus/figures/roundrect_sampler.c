/* Round rectangles of 300 pseudo-random sizes, one in each cell of a 20 x 15 grid: boxes from 1
 * to 30 pixels wide, corners from 0 to a few pixels or beyond the box, either corner size
 * negative now and then, a white outline over a grey inside, some with no outline or no inside.
 * The same seed draws the same picture every run. */
#include <vuro.h>

static unsigned long seed = 20240611UL;

static int next_random(int count) {
    seed = (seed * 1103515245UL + 12345UL) & 0x7fffffffUL;
    return (int)((seed >> 8) % (unsigned long)count);
}

/* A corner size: mostly narrow (0 to 6), else anything up to well beyond the box. */
static int corner_size(int side) {
    int size = next_random(3) ? next_random(7) : next_random(side + 12);
    return next_random(8) ? size : -size;
}

/* A corner size as the figure takes it: its size without sign, at most the box's side. */
static int abs_within(int size, int side) {
    size = size < 0 ? -size : size;
    return size < side ? size : side;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HBRUSH face = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old_pen = SelectObject(dc, edge);
    HGDIOBJ old_brush = SelectObject(dc, face);
    for (int cell = 0; cell < 300; ++cell) {
        const int x = (cell % 20) * 32 + 1, y = (cell / 20) * 26 + 1;
        const int width = 1 + next_random(30), height = 1 + next_random(24);
        const int left = x + next_random(31 - width), top = y + next_random(25 - height);
        const int corner_width = corner_size(width);
        int corner_height = corner_size(height);
        /* A corner 3 to 6 pixels wide and about twice as high, or higher, is made round: Wine's
         * outline of such a tall narrow corner ellipse stops short of its top and bottom rows,
         * and its brush then paints rows left over from earlier figures. */
        const int cw = abs_within(corner_width, width), ch = abs_within(corner_height, height);
        if (cw >= 3 && cw <= 6 && ch >= 2 * cw - 1) corner_height = corner_width;
        const int look = next_random(6);
        SelectObject(dc, look == 0 ? GetStockObject(NULL_PEN) : edge);
        SelectObject(dc, look == 1 ? GetStockObject(NULL_BRUSH) : face);
        RoundRect(dc, left, top, left + width, top + height, corner_width, corner_height);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(edge);
    DeleteObject(face);
    return 0;
}
