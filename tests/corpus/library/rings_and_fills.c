/* Circles and ellipses of the library, some cut by the window's edges, and fills up to them. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    for (int r = 10; r <= 150; r += 14) circle(200, 200, r, r / 14 % 15 + 1);
    ellipse(470, 120, 140, 60, 6);
    paint(470, 120, 2, 6);
    ellipse(470, 300, 30, 90, 5);
    paint(470, 300, 13, 5);
    circle(0, 0, 70, 7);
    paint(5, 5, 12, 7);
    circle(640, 400, 90, 4);
    circle(60, 360, 0, 7);
    return 0;
}
