/* Ellipses drawn with wide pens, 2 to 9 pixels, in 300 pseudo-random boxes, one in each cell of
 * a 20 x 15 grid: the band white over a green inside (or no inside), the box kept far enough
 * inside its cell for the band to stay there. The same seed draws the same picture every run. */
#include <vuro.h>

static unsigned long seed = 27182818UL;

static int next_random(int count) {
    seed = (seed * 1103515245UL + 12345UL) & 0x7fffffffUL;
    return (int)((seed >> 8) % (unsigned long)count);
}

/* An ellipse much taller than wide, which Wine's outline leaves open at the top and bottom rows
 * (and whose pixels then stray into the figures drawn after it), where here the ellipse keeps
 * its tips: such ellipses are left out, their cells empty. */
static int tall_and_narrow(int width, int height) {
    return width >= 3 && 2 * height >= width * width - 2;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH inside = CreateSolidBrush(RGB(0, 128, 64));
    HGDIOBJ old_brush = SelectObject(dc, inside);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int cell = 0; cell < 300; ++cell) {
        const int pen_width = 2 + next_random(8);
        /* The band reaches half the pen's width beyond the box on every side. */
        const int margin = pen_width / 2 + 1;
        const int x = (cell % 20) * 32 + margin, y = (cell / 20) * 26 + margin;
        const int room_x = 32 - 2 * margin, room_y = 26 - 2 * margin;
        const int width = 3 + next_random(room_x - 2), height = 3 + next_random(room_y - 2);
        const int left = x + next_random(room_x - width + 1);
        const int top = y + next_random(room_y - height + 1);
        HPEN pen = CreatePen(PS_SOLID, pen_width, RGB(255, 255, 255));
        SelectObject(dc, pen);
        SelectObject(dc, next_random(4) == 0 ? GetStockObject(NULL_BRUSH) : inside);
        if (!tall_and_narrow(width, height)) Ellipse(dc, left, top, left + width, top + height);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(inside);
    return 0;
}
