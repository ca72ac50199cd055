/* Ellipses, rectangles and round rectangles drawn with inside-frame pens of widths 1 to 9 in 300
 * pseudo-random boxes, one in each cell of a 20 x 15 grid: the pen yellow over a dark blue
 * inside (or no inside), the box's corners given in either order, round corners from none to
 * beyond the box. The same seed draws the same picture every run. */
#include <vuro.h>

static unsigned long seed = 31415926UL;

static int next_random(int count) {
    seed = (seed * 1103515245UL + 12345UL) & 0x7fffffffUL;
    return (int)((seed >> 8) % (unsigned long)count);
}

/* An ellipse much taller than wide, which Wine's outline leaves open at the top and bottom rows
 * (and its brush then paints rows left over from earlier figures), where here the ellipse keeps
 * its tips: such figures are left out, their cells empty. */
static int tall_and_narrow(int width, int height) {
    return width >= 3 && 2 * height >= width * width - 2;
}

static int smaller(int a, int b) {
    return a < b ? a : b;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH inside = CreateSolidBrush(RGB(0, 0, 160));
    HGDIOBJ old_brush = SelectObject(dc, inside);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int cell = 0; cell < 300; ++cell) {
        const int x = (cell % 20) * 32 + 1, y = (cell / 20) * 26 + 1;
        const int figure = next_random(3);
        const int pen_width = 1 + next_random(9);
        /* The box is at least twice the pen's width each way (and 3 pixels): in narrower boxes
         * Wine's inside-frame figures paint pixels outside the box that change from run to
         * run. */
        const int least = pen_width < 2 ? 3 : 2 * pen_width;
        const int width = least + next_random(31 - least), height = least + next_random(25 - least);
        int left = x + next_random(31 - width), top = y + next_random(25 - height);
        int right = left + width, bottom = top + height;
        if (next_random(5) == 0) {
            const int swap = top;
            top = bottom;
            bottom = swap;
        }
        /* The box the pen's band shrinks the figure to. */
        const int inner_width = width - pen_width + 1, inner_height = height - pen_width + 1;
        const int corner_width = next_random(width + 4);
        const int corner_height = next_random(height + 4);
        HPEN pen = CreatePen(PS_INSIDEFRAME, pen_width, RGB(255, 255, 0));
        SelectObject(dc, pen);
        SelectObject(dc, next_random(6) == 0 ? GetStockObject(NULL_BRUSH) : inside);
        if (figure == 0) {
            if (!tall_and_narrow(inner_width, inner_height)) Ellipse(dc, left, top, right, bottom);
        } else if (figure == 1) {
            Rectangle(dc, left, top, right, bottom);
        } else if (!tall_and_narrow(smaller(corner_width, inner_width),
                                    smaller(corner_height, inner_height))) {
            RoundRect(dc, left, top, right, bottom, corner_width, corner_height);
        }
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(inside);
    return 0;
}
