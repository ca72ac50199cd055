/* All sixteen colours as filled discs, drawn in the normal palette, then again swapped. */
#include <vuro.h>

static void discs(int top) {
    for (int color = 0; color < 16; ++color) {
        int x = 20 + color * 38;
        circle(x, top, 16, 7);
        paint(x, top, color, 7);
    }
}

int main(void) {
    init_graphics(0);
    discs(60);
    set_palette_swap(1);
    discs(160);
    set_palette_swap(0);
    discs(260);
    circle(320, 360, 30, 42);
    return 0;
}
