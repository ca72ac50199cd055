/* The sixteen colours twice: above as they are, below after set_palette_swap(1), which swaps the
 * bright colours 1 to 7 with the dark ones 9 to 15. Black 0 and grey 8 stay. What is already drawn
 * keeps its colour; only later drawing uses the swapped palette. */
#include <vuro.h>

static void row_of_colours(int y) {
    int color;
    for (color = 0; color < 16; color++) {
        int x = 20 + 40 * color;
        circle(x, y, 19, 8); /* a grey ring, so that black shows too */
        circle(x, y, 16, color);
        paint(x, y, color, color);
    }
}

int main(void) {
    init_graphics(0);
    draw_text(10, 40, "set_palette_swap(0)", 7, 2.0, 2.0);
    row_of_colours(130);
    set_palette_swap(1);
    draw_text(10, 220, "set_palette_swap(1)", 7, 2.0, 2.0);
    row_of_colours(310);
    return 0;
}
