/* Draws a ring and ends through exit(3) rather than returning from main. */
#include <stdlib.h>
#include <vuro.h>

int main(void) {
    init_graphics(0);
    circle(320, 200, 120, 14);
    exit(3);
}
