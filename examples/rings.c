/* Concentric rings in all sixteen colours: each circle is drawn and then painted inside in its
 * own colour, from the largest to the smallest, so every new disc covers the middle of the last
 * and leaves a ring of it showing. */
#include <vuro.h>

int main(void) {
    int color;
    init_graphics(0);
    for (color = 15; color >= 0; color--) {
        int radius = 12 * color + 12;
        circle(320, 200, radius, color);
        paint(320, 200, color, color);
    }
    return 0;
}
