/* Elliptic and rounded regions of 300 pseudo-random boxes, one in each cell of a 20 x 15 grid,
 * each cell its own clip: small boxes inside the cell, and large ones (up to some 2000 pixels)
 * of which the cell shows a piece of the edge. Most are filled with FillRgn, some painted with
 * the selected brush by PaintRgn; one in four is a CreateRoundRectRgn. A few shapes are left
 * out (see tall_and_narrow). The same seed draws the same picture every run. */
#include <vuro.h>

static unsigned long seed = 19970321UL;

static int next_random(int count) {
    seed = (seed * 1103515245UL + 12345UL) & 0x7fffffffUL;
    return (int)((seed >> 8) % (unsigned long)count);
}

/* Shapes Wine makes otherwise, left out so that the picture holds what both agree on (the cell
 * stays empty; boxes of no width, a strip under Wine and nothing here, are not drawn at all):
 * - an ellipse 2 pixels wide (a region box 3 wide), or a rounded box's corner ellipse 2 wide:
 *   Wine keeps only the middle rows of such an ellipse, and adds rows across the whole surface;
 * - an ellipse much taller than wide: Wine's stops short of its top and bottom rows, where here
 *   the ellipse keeps its tips, as its outline does. */
static int tall_and_narrow(int width, int height) {
    return width >= 3 && 2 * height >= width * width - 2;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH fill = CreateSolidBrush(RGB(255, 160, 64));
    HBRUSH paint = CreateSolidBrush(RGB(64, 160, 255));
    HGDIOBJ old_brush = SelectObject(dc, paint);
    for (int cell = 0; cell < 300; ++cell) {
        const int x = (cell % 20) * 32, y = (cell / 20) * 26;
        HRGN clip = CreateRectRgn(x, y, x + 31, y + 25);
        SelectClipRgn(dc, clip);
        int left, top, right, bottom;
        if (next_random(3)) {
            left = x + next_random(28);
            top = y + next_random(22);
            right = left + 2 + next_random(31 - (left - x) - 1);
            bottom = top + 2 + next_random(25 - (top - y) - 1);
        } else {
            /* A large box whose edge passes through the cell, on a side chosen at random. */
            const int width = 40 + next_random(2000), height = 40 + next_random(2000);
            const int side = next_random(4);
            const int across_x = next_random(31), across_y = next_random(25);
            if (side == 0) { /* the top edge */
                left = x + across_x - next_random(width);
                top = y + across_y - next_random(8);
            } else if (side == 1) { /* the bottom edge */
                left = x + across_x - next_random(width);
                top = y + across_y + next_random(8) - height;
            } else if (side == 2) { /* the left edge */
                left = x + across_x - next_random(8);
                top = y + across_y - next_random(height);
            } else { /* the right edge */
                left = x + across_x + next_random(8) - width;
                top = y + across_y - next_random(height);
            }
            right = left + width;
            bottom = top + height;
        }
        if (next_random(5) == 0) { /* corners given the other way round */
            const int swap = left;
            left = right;
            right = swap;
        }
        const int width = right > left ? right - left : left - right, height = bottom - top;
        HRGN shape = NULL;
        if (next_random(4) == 0) {
            const int corner_width = next_random(3) ? next_random(8) : next_random(width + 10);
            const int corner_height = next_random(3) ? next_random(8) : next_random(height + 10);
            /* The corner ellipse as the region takes it: at most the region's own box, which is
             * one pixel smaller than the figure's. */
            const int cw = corner_width < width - 1 ? corner_width : width - 1;
            const int ch = corner_height < height - 1 ? corner_height : height - 1;
            if (cw != 2 && !tall_and_narrow(cw, ch))
                shape = CreateRoundRectRgn(left, top, right, bottom, corner_width, corner_height);
        } else {
            RECT box = {left, top, right, bottom};
            const int indirect = next_random(2);
            if (width != 3 && !tall_and_narrow(width - 1, height - 1))
                shape = indirect ? CreateEllipticRgnIndirect(&box)
                                 : CreateEllipticRgn(left, top, right, bottom);
        }
        const int painted = next_random(4) == 0;
        if (shape && painted)
            PaintRgn(dc, shape);
        else if (shape)
            FillRgn(dc, shape, fill);
        if (shape) DeleteObject(shape);
        SelectClipRgn(dc, NULL);
        DeleteObject(clip);
    }
    SelectObject(dc, old_brush);
    DeleteObject(fill);
    DeleteObject(paint);
    return 0;
}
