/* Two white circles filled the same way. The left one is closed and keeps its colour inside; the
 * right one has a gap, and its fill runs out through the gap over everything that is not white. */
#include <vuro.h>

int main(void) {
    init_graphics(0);

    circle(170, 190, 110, 7); /* sealed */
    paint(170, 190, 5, 7);

    circle(470, 190, 110, 7); /* leaking: a black blot wipes out a piece of the circle */
    circle(580, 190, 10, 0);
    paint(580, 190, 0, 0);
    paint(470, 190, 10, 7);

    draw_text(120, 320, "sealed", 7, 2.0, 2.0);
    draw_text(410, 320, "leaking", 7, 2.0, 2.0);
    return 0;
}
