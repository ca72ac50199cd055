/* Draws and returns 7: the process ends with 7 once the viewer is closed. */
#include "vuro.h"

int main(void) {
    init_graphics(0);
    ellipse(320, 200, 100, 50, 4);
    return 7;
}
