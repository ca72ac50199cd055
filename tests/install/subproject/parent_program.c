/*
 * Opens graphics, outlines a circle and fills it through the library.
 */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    circle(320, 200, 100, 14);
    paint(320, 200, 12, 14);
    return 0;
}
