/* The library's figures at odd sizes: radius 0 and negative, flat ellipses, fills that leak. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    circle(40, 40, 0, 7);
    circle(80, 40, -10, 6);
    ellipse(160, 40, 30, 0, 5);
    ellipse(240, 40, 0, 30, 4);
    ellipse(320, 40, 2, 2, 3);
    circle(400, 40, 1, 2);
    circle(460, 40, 3, 1);
    /* A fill whose start lies on its border paints nothing; one inside a gap-free ring stays in. */
    circle(120, 250, 80, 7);
    paint(120, 250, 9, 7);
    paint(120, 170, 12, 7);
    ellipse(400, 250, 150, 90, 6);
    ellipse(400, 250, 60, 40, 6);
    paint(400, 190, 4, 6);
    return 0;
}
